/*
 * Gives the tests the example German language file's path in Windows form.
 */
#include "language_setting.h"

#include "editor_driver.h"

namespace zorvi::test {

std::string GermanLanguageFile() { return WindowsPath(ZORVI_EXAMPLES_DIR "/Deutsch.lng"); }

}  // namespace zorvi::test
