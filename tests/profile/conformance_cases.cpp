/*
 * Holds two tables of expected answers, one for reading INI text and one for editing it, and two
 * helpers that bring file texts into a comparable form. Most read cases share three fixture texts,
 * while a write case carries its own starting text, its steps in order, the text they must leave
 * and values to read back. Small builder functions fill the case structs, whose pointers and views
 * refer to string literals and so stay valid for the whole run. Each table is built on the first
 * call and then handed out by reference.
 */
#include "profile/conformance_cases.h"

#include "platform/file_io.h"

namespace zorvi::test {
namespace {

// Builds a string read. The default "<missing>" occurs as a value in none of the fixtures, so a
// key that is not found cannot be mistaken for one with an empty value: "q5" expects "", "noeq"
// expects "<missing>".
ReadCase Text(const char* name, std::string_view file, const char* section, const char* key,
              const char* expected, const char* defaultText = "<missing>") {
    // Filling the optional is what marks the case as a string read. An expected "" still fills it,
    // so empty answers are compared as strings and do not fall through to the integer branch.
    return ReadCase{name, file, section, key, defaultText, std::string(expected)};
}

// Builds an integer read from section "n", the one section of kIntegers. The default 77 is the
// value of no key there, which keeps two outcomes apart: a value without digits gives 0
// ("letters"), a blank or absent one gives the default ("empty", "blanks").
ReadCase Int(const char* name, std::string_view file, const char* key, std::int32_t expected,
             std::int32_t defaultInt = 77) {
    // The nullopt sends the runners to the integer read. The empty default text is there only to
    // fill the field and is not used on that path.
    return ReadCase{name, file, "n", key, "", std::nullopt, defaultInt, expected};
}

// "[Sec]" and "[sec]" are the same name to the reader, and the first one wins. "Key" therefore
// gives "Value" and not "second section", and "only2" counts as missing although it stands in the
// file. The q lines cover quotes: one matching pair around the value is dropped, while a
// mismatched pair (q3) or a single quote character (q4) stays as text.
constexpr std::string_view kMixed =
    "[Sec]\n"
    "Key=Value\n"
    "  key2 = spaced value  \n"
    "\ttabbed\t=\tv\t\n"
    "q1=\"quoted\"\n"
    "q2='single'\n"
    "q3=\"mismatch'\n"
    "q4=\"\n"
    "q5=\"\"\n"
    "q6=\" inner blanks \"\n"
    ";comment=1\n"
    "noeq\n"
    "k=a=b\n"
    "= noname\n"
    "dup=first\n"
    "dup=second\n"
    "[sec]\n"
    "Key=second section\n"
    "only2=x\n";

// Each key sits behind a differently formed header, so the section it is found in shows how the
// header was read. "[nobracket" lacks its "]" and opens nothing, which leaves c=3 in "trail". "[]"
// has the empty name that the lines before the first header already hold, so "empty" is hidden by
// the first-match rule. In "[a]b]" the last bracket closes the name, giving "a]b".
constexpr std::string_view kHeaders =
    "pre=before any header\n"
    "  [ Spaced ]  \n"
    "a=1\n"
    "[trail] junk\n"
    "b=2\n"
    "[nobracket\n"
    "c=3\n"
    "[]\n"
    "empty=1\n"
    "[a]b]\n"
    "x=last bracket\n";

// Values that exercise sign, prefix, stopping point, wrap and length. Results are taken modulo
// 2^32 and read as signed: 99999999999 less 23 times 4294967296 leaves 1215752191, and -2147483649
// becomes 2147483647. In "digits29" the 9 is the 29th character and is still read; in "digits30"
// it is the 30th and is cut off, so only zeros remain and the answer is 0.
constexpr std::string_view kIntegers =
    "[n]\n"
    "plain=12\nblank= 12\nplus=+12\nminus=-12\ntrailing=12abc\nletters=abc\nhex=0x10\n"
    "hexcaps=0xFFFFFFFF\nhexupperprefix=0X1f\noctal=0o17\nbinary=0b101\nbinstop=0b102\n"
    "leadingzero=010\nsignblank= - 5\ntwosigns=+-5\nmax32=4294967295\nwrap=4294967296\n"
    "huge=99999999999\nmin32=-2147483648\nbelowmin=-2147483649\nquoted=\" 12\"\n"
    "single='7'\nempty=\nblanks=  \ninner=1 2\ndecimal=3.9\nnegzero=-0\nexp=1e3\n"
    "digits29=00000000000000000000000000009\ndigits30=000000000000000000000000000009\n"
    "neghex=-0x10\nbareprefix=0x\n";

}  // namespace

// The order of the cases carries no meaning, since a runner writes a file of its own for each. A
// new case needs a name that tells it apart, because that name is what a failure is traced to.
const std::vector<ReadCase>& ReadCases() {
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference and iterate over it freely. The "missing file" case is spelled out as a ReadCase
    // because Text has no parameter for the missingFile flag; its empty file text is then not
    // written at all, unlike that of "empty file", which does create a file.
    static const std::vector<ReadCase> cases = {
        Text("plain value", kMixed, "Sec", "Key", "Value"),
        Text("section and key without regard to case", kMixed, "SEC", "KEY", "Value"),
        Text("blanks around key and value dropped", kMixed, "sec", "key2", "spaced value"),
        Text("tabs count as blanks", kMixed, "Sec", "tabbed", "v"),
        Text("blanks around the asked names dropped", kMixed, "  Sec\t", " Key ", "Value"),
        Text("double quotes dropped", kMixed, "Sec", "q1", "quoted"),
        Text("single quotes dropped", kMixed, "Sec", "q2", "single"),
        Text("quotes that do not match stay", kMixed, "Sec", "q3", "\"mismatch'"),
        Text("a lone quote stays", kMixed, "Sec", "q4", "\""),
        Text("empty quotes give the empty text", kMixed, "Sec", "q5", ""),
        Text("blanks inside quotes stay", kMixed, "Sec", "q6", " inner blanks "),
        Text("a semicolon line is an ordinary key", kMixed, "Sec", ";comment", "1"),
        Text("a line without = has no value", kMixed, "Sec", "noeq", "<missing>"),
        Text("the first = splits key and value", kMixed, "Sec", "k", "a=b"),
        Text("an empty key name", kMixed, "Sec", "", "noname"),
        Text("first of two keys wins", kMixed, "Sec", "dup", "first"),
        Text("first of two sections wins", kMixed, "sec", "Key", "Value"),
        Text("a key only in the second same-named section is not found", kMixed, "Sec", "only2",
             "<missing>"),
        Text("missing key gives the default", kMixed, "Sec", "nokey", "fallback", "fallback"),
        Text("missing section gives the default", kMixed, "nosection", "Key", "fallback",
             "fallback"),
        Text("empty default", kMixed, "nosection", "Key", "", ""),
        Text("keys before any header are in the unnamed section", kHeaders, "", "pre",
             "before any header"),
        Text("blanks inside brackets dropped", kHeaders, "Spaced", "a", "1"),
        Text("text after ] ignored", kHeaders, "trail", "b", "2"),
        Text("a header without ] opens no section", kHeaders, "nobracket", "c", "<missing>"),
        Text("lines after a broken header stay in the section before", kHeaders, "trail", "c", "3"),
        Text("[] is hidden behind the text before the first header", kHeaders, "", "empty",
             "<missing>"),
        Text("the last ] closes the name", kHeaders, "a]b", "x", "last bracket"),
        Text("CRLF line ends", "[s]\r\nk=v\r\nj=w\r\n", "s", "j", "w"),
        Text("mixed line ends", "[s]\r\nk=v\nj=w\r\n", "s", "k", "v"),
        Text("no line end after the last line", "[s]\r\nk=v\r\nj=w", "s", "j", "w"),
        Text("UTF-8 byte-order mark before the first header", "\xEF\xBB\xBF[s]\nk=v\n", "s", "k",
             "v"),
        Text("empty file", "", "s", "k", "<missing>"),
        ReadCase{"missing file", "", "s", "k", "dflt", std::string("dflt"), 0, 0, true},
        Int("decimal", kIntegers, "plain", 12),
        Int("leading blank", kIntegers, "blank", 12),
        Int("plus sign", kIntegers, "plus", 12),
        Int("minus sign", kIntegers, "minus", -12),
        Int("digits up to the first other character", kIntegers, "trailing", 12),
        Int("no digits gives 0", kIntegers, "letters", 0),
        Int("0x prefix reads hexadecimal", kIntegers, "hex", 16),
        Int("hex digits in capitals", kIntegers, "hexcaps", -1),
        Int("0X in capitals is no prefix", kIntegers, "hexupperprefix", 0),
        Int("0o prefix reads octal", kIntegers, "octal", 15),
        Int("0b prefix reads binary", kIntegers, "binary", 5),
        Int("binary stops at 2", kIntegers, "binstop", 2),
        Int("leading zero is still decimal", kIntegers, "leadingzero", 10),
        Int("blank after the sign stops", kIntegers, "signblank", 0),
        Int("two signs give 0", kIntegers, "twosigns", 0),
        Int("largest 32-bit value", kIntegers, "max32", -1),
        Int("wraps at 32 bits", kIntegers, "wrap", 0),
        Int("large numbers wrap", kIntegers, "huge", 1215752191),
        Int("smallest 32-bit value", kIntegers, "min32", INT32_MIN),
        Int("below the smallest wraps", kIntegers, "belowmin", INT32_MAX),
        Int("quoted number", kIntegers, "quoted", 12),
        Int("single-quoted number", kIntegers, "single", 7),
        Int("empty value gives the default", kIntegers, "empty", 77),
        Int("blank value gives the default", kIntegers, "blanks", 77),
        Int("stops at an inner blank", kIntegers, "inner", 1),
        Int("stops at a decimal point", kIntegers, "decimal", 3),
        Int("minus zero", kIntegers, "negzero", 0),
        Int("no exponent", kIntegers, "exp", 1),
        Int("29 characters are read", kIntegers, "digits29", 9),
        Int("the 30th character is cut off", kIntegers, "digits30", 0),
        Int("negative hexadecimal", kIntegers, "neghex", -16),
        Int("a prefix alone gives 0", kIntegers, "bareprefix", 0),
        Int("missing key gives the default", kIntegers, "nokey", -3, -3),
    };
    return cases;
}

namespace {

// A write of section, key and value. An empty value is still a write: it leaves a line such as
// "params=", which reads back as "" and not as missing.
WriteStep Set(const char* section, const char* key, const char* value) {
    return {WriteKind::Set, section, key, value};
}
// The value keeps its null default. A runner has to look at the kind before it uses that field.
WriteStep DropKey(const char* section, const char* key) {
    return {WriteKind::RemoveKey, section, key};
}
// Key and value both stay null, so neither may be passed on as a string for this kind.
WriteStep DropSection(const char* section) { return {WriteKind::RemoveSection, section}; }

// Gives the nine writes of one list entry in a fixed order. The order is part of the expected
// result: new keys are appended as they are written, so swapping two lines here would change the
// text that a new file must have, as spelled out in kTwoSectionList.
std::vector<WriteStep> SectionKeys(const char* section, const char* program, const char* dir,
                                   const char* params, const char* priority, const char* window,
                                   const char* before, const char* after, const char* disabled,
                                   const char* freemem) {
    return {Set(section, "program", program),   Set(section, "dir", dir),
            Set(section, "params", params),     Set(section, "priority", priority),
            Set(section, "window", window),     Set(section, "pause_before", before),
            Set(section, "pause_after", after), Set(section, "disabled", disabled),
            Set(section, "freemem", freemem)};
}

// Flattens groups of steps into one list, keeping the order of the groups and of the steps within
// each. Sections of a new file appear in the order of their first write, so the order of the
// groups decides the order of the headers.
std::vector<WriteStep> Join(std::vector<std::vector<WriteStep>> parts) {
    std::vector<WriteStep> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The whole text that the first write case must produce in a new file. Empty values keep their
// lines ("dir=", "params="). The "\n" ends stand for the system's own line end and are converted
// before the store's file is compared with this text, because the case starts without a file.
constexpr std::string_view kTwoSectionList =
    "[config]\n"
    "order=Mail,Notes\n"
    "visible=1\n"
    "[Mail]\n"
    "program=C:\\Apps\\Mail\\mail.exe\n"
    "dir=C:\\Apps\\Mail\n"
    "params=\n"
    "priority=norm\n"
    "window=max\n"
    "pause_before=0\n"
    "pause_after=3000\n"
    "disabled=0\n"
    "freemem=0\n"
    "[Notes]\n"
    "program=C:\\Windows\\notepad.exe\n"
    "dir=\n"
    "params=C:\\todo.txt\n"
    "priority=idle\n"
    "window=min\n"
    "pause_before=500\n"
    "pause_after=0\n"
    "disabled=0\n"
    "freemem=64\n";

}  // namespace

// The steps of a case run in order on one file, each seeing the result of those before it. With
// k=1, m=2, K=3 and k=4 in a section, two removals of "k" take k=1 and then K=3, and the write
// that follows replaces k=4 in its place, leaving m=2 and k=5. Expected texts for files that
// already exist are exact, including their line ends and blank lines.
const std::vector<WriteCase>& WriteCases() {
    // Two cases set onlyOurStore, the last string field, because the system functions answer
    // differently there. In the quoting case a value that begins and ends with a quote gets a
    // second pair, since the reader drops one: ""C:\My Files\a.txt"" comes back with its own
    // quotes. The value say "hi" has no quote in front, so no pair would be dropped and it is
    // written bare.
    static const std::vector<WriteCase> cases = {
        {"a new file: the editor's save of a two-section list",
         std::nullopt,
         Join({{Set("config", "order", "Mail,Notes"), Set("config", "visible", "1")},
               SectionKeys("Mail", "C:\\Apps\\Mail\\mail.exe", "C:\\Apps\\Mail", "", "norm", "max",
                           "0", "3000", "0", "0"),
               SectionKeys("Notes", "C:\\Windows\\notepad.exe", "", "C:\\todo.txt", "idle", "min",
                           "500", "0", "0", "64")}),
         kTwoSectionList,
         {{"Mail", "window", "max"}, {"notes", "FREEMEM", "64"}, {"Mail", "params", ""}}},
        {"a new file: the test list for one section",
         std::nullopt,
         Join({SectionKeys("Notes", "C:\\Windows\\notepad.exe", "", "C:\\todo.txt", "idle", "min",
                           "500", "0", "0", "64"),
               {Set("config", "temp", "1"), Set("config", "order", "Notes")}}),
         "[Notes]\nprogram=C:\\Windows\\notepad.exe\ndir=\nparams=C:\\todo.txt\npriority=idle\n"
         "window=min\npause_before=500\npause_after=0\ndisabled=0\nfreemem=64\n"
         "[config]\ntemp=1\norder=Notes\n",
         {{"config", "order", "Notes"}}},
        {"saving again keeps temp, unknown keys and foreign sections",
         "[config]\norder=A\ntemp=1\nvisible=1\n[A]\nprogram=a\nnote=mine\n[Other]\nx=1\n",
         {Set("config", "order", "A"), Set("config", "visible", "0"), Set("A", "program", "b")},
         "[config]\norder=A\ntemp=1\nvisible=0\n[A]\nprogram=b\nnote=mine\n[Other]\nx=1\n",
         {{"config", "temp", "1"}, {"A", "note", "mine"}, {"Other", "x", "1"}}},
        {"a key is replaced in place, every other line stays as it was",
         "; top comment\n[a]\n  x = 1 ; note\n\n[b]\ny=2\n",
         {Set("a", "X", "changed")},
         "; top comment\n[a]\nx=changed\n\n[b]\ny=2\n",
         {{"a", "x", "changed"}, {"b", "y", "2"}}},
        {"a new key goes after the last line of its section, before blank lines",
         "[a]\nx=1\n\n[b]\ny=2\n\n\n",
         {Set("a", "z", "new"), Set("b", "w", "3")},
         "[a]\nx=1\nz=new\n\n[b]\ny=2\nw=3\n\n\n",
         {{"a", "z", "new"}, {"b", "w", "3"}}},
        {"a new section goes at the end of the file",
         "[a]\nx=1\n",
         {Set("c", "k", "v")},
         "[a]\nx=1\n[c]\nk=v\n",
         {{"c", "k", "v"}}},
        {"the last line gets its line end before a new section",
         "[a]\r\nx=1",
         {Set("c", "k", "v")},
         "[a]\r\nx=1\r\n[c]\r\nk=v\r\n",
         {{"a", "x", "1"}, {"c", "k", "v"}}},
        {"CRLF file: new lines end in CRLF too",
         "[a]\r\nx=1\r\n",
         {Set("a", "y", "2"), Set("b", "z", "3")},
         "[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n",
         {{"a", "y", "2"}}},
        {"removing a section takes its header and all its lines",
         "[a]\nx=1\n; about b\n[b]\ny=1\n\n[c]\nz=1\n",
         {DropSection("B")},
         "[a]\nx=1\n; about b\n[c]\nz=1\n",
         {{"b", "y", "<missing>"}, {"c", "z", "1"}}},
        {"removing the first of two same-named sections uncovers the second",
         "[a]\nx=1\n[b]\ny=1\n[A]\nx=2\nz=3\n",
         {DropSection("a")},
         "[b]\ny=1\n[A]\nx=2\nz=3\n",
         {{"a", "x", "2"}, {"a", "z", "3"}}},
        {"same-named sections are uncovered one by one as each first one is removed",
         "[a]\nx=1\n[A]\nx=2\n[b]\ny=1\n[a]\nx=3\n",
         {DropSection("a"), DropSection("a")},
         "[b]\ny=1\n[a]\nx=3\n",
         {{"a", "x", "3"}, {"b", "y", "1"}}},
        {"with every copy removed, a write adds the section anew, once each time",
         "[a]\nx=1\n[a]\nx=2\n[b]\ny=1\n",
         {DropSection("a"), DropSection("a"), DropSection("a"), Set("a", "z", "3"),
          DropSection("a"), Set("a", "w", "4")},
         "[b]\ny=1\n[a]\nw=4\n",
         {{"a", "x", "<missing>"}, {"a", "z", "<missing>"}, {"a", "w", "4"}}},
        {"removing a section that is not there changes nothing",
         "[a]\nx=1\n",
         {DropSection("nothere")},
         "[a]\nx=1\n",
         {{"a", "x", "1"}}},
        {"a write after removing a section adds it anew at the end",
         "[a]\nx=1\n[b]\ny=2\n",
         {DropSection("a"), Set("a", "z", "3")},
         "[b]\ny=2\n[a]\nz=3\n",
         {{"a", "x", "<missing>"}, {"a", "z", "3"}}},
        {"removing a key removes the first one only",
         "[c]\nk=1\nk=2\nm=3\n",
         {DropKey("c", "K")},
         "[c]\nk=2\nm=3\n",
         {{"c", "k", "2"}}},
        {"repeated keys are uncovered one by one as each first one is removed",
         "[c]\nk=1\nm=2\nK=3\nk=4\n",
         {DropKey("c", "k"), DropKey("c", "k"), Set("c", "k", "5")},
         "[c]\nm=2\nk=5\n",
         {{"c", "k", "5"}, {"c", "m", "2"}}},
        {"a line without = is the key a write replaces",
         "[c]\nnoeq\nk=1\n",
         {Set("c", "noeq", "v")},
         "[c]\nnoeq=v\nk=1\n",
         {{"c", "noeq", "v"}}},
        {"blanks around written names are dropped",
         "[b]\ny=1\n",
         {Set(" b ", "  y  ", "padded"), Set("b", " key", "val")},
         "[b]\ny=padded\nkey=val\n",
         {{"b", "y", "padded"}, {"b", "key", "val"}}},
        {"a new section's name is written without blanks around it",
         "[b]\ny=1\n",
         {Set("new sec ", "key", "val")},
         "[b]\ny=1\n[new sec]\nkey=val\n",
         {{"new sec", "key", "val"}},
         "Wine's WritePrivateProfileStringA keeps the blanks after a new section's name in its header "
         "(\"[new sec ]\") although every reader drops them; the store writes the name as readers see it"},
        {"the byte-order mark stays in front",
         "\xEF\xBB\xBF[s]\nk=v\n",
         {Set("s", "j", "w")},
         "\xEF\xBB\xBF[s]\nk=v\nj=w\n",
         {{"s", "j", "w"}}},
        {"a value that the reader would change is written in quotes",
         std::nullopt,
         {Set("s", "lead", "  padded  "), Set("s", "quoted", "\"C:\\My Files\\a.txt\""),
          Set("s", "inner", "say \"hi\"")},
         "[s]\nlead=\"  padded  \"\nquoted=\"\"C:\\My Files\\a.txt\"\"\ninner=say \"hi\"\n",
         {{"s", "lead", "  padded  "},
          {"s", "quoted", "\"C:\\My Files\\a.txt\""},
          {"s", "inner", "say \"hi\""}},
         "WritePrivateProfileStringA writes such values bare, so blanks around them and one pair of "
         "quotes are lost on the next read; the store quotes them so that they read back whole"},
    };
    return cases;
}

// Works line by line: trims the line, skips it if nothing is left, and trims again around the
// first "=". For example "  x = 1 " followed by a CRLF end becomes "x=1" and "\n". The order of
// lines is kept, so texts whose keys or sections stand in a different order still compare as
// different.
std::string ReducedProfileText(std::string_view text) {
    std::string reduced;
    std::size_t pos = 0;
    // The byte-order mark is left out of the result, so a text with the mark and one without it
    // reduce to the same form. With fewer than three bytes substr returns what there is and the
    // comparison simply fails.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // A last line without a line end runs to the end of the text. The step past it then sets
        // pos to one beyond the size, which ends the loop.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counting "\r" as a blank makes CRLF and LF files reduce alike, because the split at "\n"
        // leaves the "\r" at the end of each line.
        auto trim = [](std::string_view s) {
            while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
                s.remove_prefix(1);
            while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
                s.remove_suffix(1);
            return s;
        };
        line = trim(line);
        // Lines of blanks alone are gone from here on, which also guarantees that line.front()
        // below has a character to look at.
        if (line.empty()) continue;
        const std::size_t eq = line.find('=');
        // A header is copied whole even if its name contains "=", as splitting it would trim
        // blanks inside the brackets. Only the first "=" splits a line, so "k = a = b" becomes
        // "k=a = b". A line without "=" is kept trimmed, since it still counts as a key that a
        // write can replace.
        if (line.front() != '[' && eq != std::string_view::npos) {
            reduced += trim(line.substr(0, eq));
            reduced += '=';
            reduced += trim(line.substr(eq + 1));
        } else {
            reduced += line;
        }
        // Each kept line gets an end, including a last one that had none, so a missing final line
        // end makes no difference to the comparison.
        reduced += '\n';
    }
    return reduced;
}

// Works on texts whose lines end in a bare "\n", as the expected texts for new files do. A "\r"
// already in front of the "\n" would be copied as it is and stand before the native end.
std::string WithNativeLineEnds(std::string_view text) {
    const std::string_view end = platform::NativeLineEnd();
    std::string native;
    for (char c : text) {
        if (c == '\n') {
            native += end;
        } else {
            native += c;
        }
    }
    return native;
}

}  // namespace zorvi::test
