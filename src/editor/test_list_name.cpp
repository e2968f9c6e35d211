/*
 * Builds the path by plain joining: folder "lists", '/' and 7 give "lists/ZorviTemporary7.zrv".
 */
#include "editor/test_list_name.h"

namespace zorvi::editor {

std::string TestListPath(const std::string& folder, char separator, std::uint64_t number) {
    return folder + separator + "ZorviTemporary" + std::to_string(number) + ".zrv";
}

}  // namespace zorvi::editor
