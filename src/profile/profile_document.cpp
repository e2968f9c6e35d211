#include "profile/profile_document.h"

#include <cstring>
#include <unordered_map>
#include <utility>

#include "profile/ascii_case.h"

namespace zorvi {

bool IsProfileBlank(char c) {
    // 0x1a is the old end-of-file mark that the real profile reader skips like a blank.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1a';
}

std::string_view TrimProfileBlanks(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsProfileBlank(text[begin])) ++begin;
    while (end > begin && IsProfileBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

namespace {

constexpr std::uint32_t kNone = UINT32_MAX;

std::size_t HashIgnoringAsciiCase(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(AsciiLower(c));
        hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

enum class LineKind : std::uint8_t {
    Blank,    // nothing but blanks
    Key,      // key=value
    Bare,     // text without "=": found as a key by writes, but it has no value to read
    Removed,  // taken out by a write
    Header,   // "[name]": starts a section, never stored among the lines
};

// How a line ended in the file; new lines end as the file's first line did.
enum class Ending : std::uint8_t { None, Lf, CrLf };

struct Line {
    std::size_t raw = 0;  // offset of the line's text in the arena, without its line end
    std::uint32_t rawLen = 0;
    std::uint32_t keyOff = 0;  // key and value relative to raw, blanks around them dropped
    std::uint32_t keyLen = 0;
    std::uint32_t valOff = 0;
    std::uint32_t valLen = 0;
    LineKind kind = LineKind::Blank;
    Ending ending = Ending::Lf;
    std::uint32_t nextAdded = UINT32_MAX;  // lines that writes added to a section form a chain
};

// Lines are named by one number: parsed lines by their index, added lines with this bit set.
constexpr std::uint32_t kAddedLine = 0x80000000u;

struct KeyIndex {
    std::unordered_map<std::string, std::uint32_t> first;  // lower-case key -> its first line
    // A line -> the next line of the same key, for keys that a section holds more than once, so
    // that removing the first one hands the key on without a new pass over the section.
    std::unordered_map<std::uint32_t, std::uint32_t> nextSameKey;
};

// The sections of one name: the first is the one found; the last is where a new one joins.
struct NameChain {
    std::uint32_t head = kNone;
    std::uint32_t tail = kNone;
};

struct Section {
    Line header;           // the "[name]" line; unused for the text before the first header
    std::size_t name = 0;  // trimmed name in the arena
    std::uint32_t nameLen = 0;
    std::uint32_t firstLine = 0;  // parsed lines: [firstLine, firstLine + lineCount)
    std::uint32_t lineCount = 0;
    std::uint32_t insertAt = 0;        // keys added by writes go after this many parsed lines
    std::uint32_t firstAdded = kNone;  // chain of added lines, in addedLines
    std::uint32_t lastAdded = kNone;
    std::uint32_t addedCount = 0;
    // For a section with many keys, so that a lookup does not grow with the section. Made when
    // first needed.
    std::unique_ptr<KeyIndex> keyIndex;
    std::uint32_t nextSameName = kNone;  // the next section with the same name, for duplicates
    bool removed = false;
    bool preamble = false;
};

}  // namespace

struct ProfileDocument::Impl {
    std::string arena;  // the file's bytes, then the text of lines that writes made
    std::string bom;    // a UTF-8 byte-order mark at the start, kept as it was
    Ending style = Ending::Lf;
    std::vector<Line> lines;
    std::vector<Line> addedLines;   // all sections' added lines, one allocation for all
    std::vector<Section> sections;  // sections[0] holds the lines before the first header
    std::vector<NameChain> slots;   // open addressing: the sections of each name
    std::size_t usedSlots = 0;
    std::uint32_t lastFound = kNone;  // writes tend to hit one section many times in a row

    std::string_view Text(std::size_t offset, std::uint32_t length) const {
        return std::string_view(arena).substr(offset, length);
    }
    std::string_view NameOf(const Section& s) const { return Text(s.name, s.nameLen); }
    std::string_view KeyOf(const Line& l) const { return Text(l.raw + l.keyOff, l.keyLen); }
    std::string_view ValueOf(const Line& l) const { return Text(l.raw + l.valOff, l.valLen); }

    void Reset() {
        arena.clear();
        bom.clear();
        lines.clear();
        addedLines.clear();
        sections.clear();
        slots.assign(16, NameChain{});
        usedSlots = 0;
        lastFound = kNone;
        Section preamble;
        preamble.preamble = true;
        sections.push_back(std::move(preamble));
        Index(0);
    }

    // --- section index -----------------------------------------------------------------------

    std::size_t SlotFor(std::string_view name) const {
        const std::size_t mask = slots.size() - 1;
        std::size_t slot = HashIgnoringAsciiCase(name) & mask;
        while (slots[slot].head != kNone &&
               !EqualIgnoringAsciiCase(NameOf(sections[slots[slot].head]), name)) {
            slot = (slot + 1) & mask;
        }
        return slot;
    }

    void Grow() {
        std::vector<NameChain> old = std::move(slots);
        slots.assign(old.size() * 2, NameChain{});
        for (const NameChain& chain : old) {
            if (chain.head != kNone) slots[SlotFor(NameOf(sections[chain.head]))] = chain;
        }
    }

    void Index(std::uint32_t sectionIndex) {
        if ((usedSlots + 1) * 2 > slots.size()) Grow();
        NameChain& chain = slots[SlotFor(NameOf(sections[sectionIndex]))];
        if (chain.head == kNone) {
            chain = {sectionIndex, sectionIndex};
            ++usedSlots;
            return;
        }
        sections[chain.tail].nextSameName = sectionIndex;
        chain.tail = sectionIndex;
    }

    std::uint32_t FindSection(std::string_view name) {
        return FindTrimmedSection(TrimProfileBlanks(name));
    }

    std::uint32_t FindTrimmedSection(std::string_view name) {
        if (lastFound != kNone && !sections[lastFound].removed &&
            EqualIgnoringAsciiCase(NameOf(sections[lastFound]), name)) {
            return lastFound;
        }
        NameChain& chain = slots[SlotFor(name)];
        if (chain.head == kNone) return kNone;
        // Only the first live section of a name is ever found and removed, so removed ones gather
        // at the front of the chain: drop them from it for good rather than pass them at every
        // lookup. The last one stays, so that the name keeps its slot.
        while (sections[chain.head].removed && sections[chain.head].nextSameName != kNone) {
            chain.head = sections[chain.head].nextSameName;
        }
        if (sections[chain.head].removed) return kNone;
        // The shortcut stays correct for the same reason.
        lastFound = chain.head;
        return chain.head;
    }

    // --- keys ----------------------------------------------------------------------------------

    Line* FindKey(Section& section, std::string_view key) {
        return FindTrimmedKey(section, TrimProfileBlanks(key));
    }

    static constexpr std::uint32_t kIndexedSection = 32;

    Line& LineAt(std::uint32_t ref) {
        return (ref & kAddedLine) ? addedLines[ref & ~kAddedLine] : lines[ref];
    }

    void BuildKeyIndex(Section& section) {
        auto index = std::make_unique<KeyIndex>();
        std::unordered_map<std::uint32_t, std::uint32_t>
            lastOfKey;  // first line -> last line so far
        auto add = [&](std::uint32_t ref) {
            const auto [entry, isNew] = index->first.emplace(AsciiLowered(KeyOf(LineAt(ref))), ref);
            if (isNew) return;
            std::uint32_t& last = lastOfKey.try_emplace(entry->second, entry->second).first->second;
            index->nextSameKey.emplace(last, ref);
            last = ref;
        };
        const std::uint32_t end = section.firstLine + section.insertAt;
        for (std::uint32_t i = section.firstLine; i < end; ++i) {
            if (lines[i].kind == LineKind::Key || lines[i].kind == LineKind::Bare) add(i);
        }
        for (std::uint32_t i = section.firstAdded; i != kNone; i = addedLines[i].nextAdded) {
            if (addedLines[i].kind == LineKind::Key) add(i | kAddedLine);
        }
        section.keyIndex = std::move(index);
    }

    void IndexIfLarge(Section& section) {
        if (!section.keyIndex && section.insertAt + section.addedCount > kIndexedSection)
            BuildKeyIndex(section);
    }

    // Takes the first line of key out of the section; a later line of the same key comes first
    // then.
    bool RemoveTrimmedKey(Section& section, std::string_view key) {
        IndexIfLarge(section);
        if (!section.keyIndex) {
            Line* line = FindTrimmedKey(section, key);
            if (line) line->kind = LineKind::Removed;
            return line != nullptr;
        }
        KeyIndex& index = *section.keyIndex;
        const auto found = index.first.find(AsciiLowered(key));
        if (found == index.first.end()) return false;
        LineAt(found->second).kind = LineKind::Removed;
        const auto next = index.nextSameKey.find(found->second);
        if (next == index.nextSameKey.end()) {
            index.first.erase(found);
        } else {
            found->second = next->second;
            index.nextSameKey.erase(next);
        }
        return true;
    }

    Line* FindTrimmedKey(Section& section, std::string_view key) {
        IndexIfLarge(section);
        if (section.keyIndex) {
            const auto found = section.keyIndex->first.find(AsciiLowered(key));
            return found == section.keyIndex->first.end() ? nullptr : &LineAt(found->second);
        }
        const std::uint32_t end = section.firstLine + section.insertAt;
        for (std::uint32_t i = section.firstLine; i < end; ++i) {
            Line& line = lines[i];
            if ((line.kind == LineKind::Key || line.kind == LineKind::Bare) &&
                EqualIgnoringAsciiCase(KeyOf(line), key)) {
                return &line;
            }
        }
        for (std::uint32_t i = section.firstAdded; i != kNone; i = addedLines[i].nextAdded) {
            Line& line = addedLines[i];
            if (line.kind == LineKind::Key && EqualIgnoringAsciiCase(KeyOf(line), key))
                return &line;
        }
        return nullptr;
    }

    // Gives line the text key=value, appended to the arena.
    void Compose(Line& line, std::string_view key, std::string_view value) {
        line.raw = arena.size();
        arena.append(key);
        arena.push_back('=');
        arena.append(value);
        line.rawLen = static_cast<std::uint32_t>(key.size() + 1 + value.size());
        line.keyOff = 0;
        line.keyLen = static_cast<std::uint32_t>(key.size());
        line.valOff = line.keyLen + 1;
        line.valLen = static_cast<std::uint32_t>(value.size());
        line.kind = LineKind::Key;
    }

    void Append(Section& section, const Line& line) {
        const auto index = static_cast<std::uint32_t>(addedLines.size());
        addedLines.push_back(line);
        if (section.lastAdded == kNone) {
            section.firstAdded = index;
        } else {
            addedLines[section.lastAdded].nextAdded = index;
        }
        section.lastAdded = index;
        ++section.addedCount;
        // Only a key the section does not hold yet is appended, so it starts a chain of its own.
        if (section.keyIndex)
            section.keyIndex->first.emplace(AsciiLowered(KeyOf(line)), index | kAddedLine);
    }

    std::uint32_t AddSection(std::string_view name) {
        Section section;
        section.header.raw = arena.size();
        arena.push_back('[');
        section.name = arena.size();
        arena.append(name);
        arena.push_back(']');
        section.nameLen = static_cast<std::uint32_t>(name.size());
        section.header.rawLen = section.nameLen + 2;
        section.header.ending = style;
        section.firstLine = static_cast<std::uint32_t>(lines.size());
        sections.push_back(std::move(section));
        const auto index = static_cast<std::uint32_t>(sections.size() - 1);
        Index(index);
        return index;
    }

    // --- parsing -------------------------------------------------------------------------------

    void CloseSection(std::uint32_t lastNonBlank) {
        Section& section = sections.back();
        section.lineCount = static_cast<std::uint32_t>(lines.size()) - section.firstLine;
        section.insertAt = lastNonBlank == kNone ? 0 : lastNonBlank + 1 - section.firstLine;
    }

    void Parse(std::string text) {
        Reset();
        arena = std::move(text);
        std::size_t pos = 0;
        if (arena.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            bom = arena.substr(0, 3);
            pos = 3;
        }
        const char* data = arena.data();
        const std::size_t size = arena.size();
        if (const void* nl = std::memchr(data, '\n', size)) {
            const std::size_t at = static_cast<const char*>(nl) - data;
            style = (at > 0 && data[at - 1] == '\r') ? Ending::CrLf : Ending::Lf;
        }
        lines.reserve(size / 24);

        std::uint32_t lastNonBlank = kNone;
        while (pos < size) {
            const void* nl = std::memchr(data + pos, '\n', size - pos);
            std::size_t end =
                nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - data) : size;
            Line line;
            line.raw = pos;
            line.ending = nl ? Ending::Lf : Ending::None;
            const std::size_t next = nl ? end + 1 : size;
            if (nl && end > pos && data[end - 1] == '\r') {
                --end;
                line.ending = Ending::CrLf;
            }
            line.rawLen = static_cast<std::uint32_t>(end - pos);
            pos = next;
            ClassifyLine(line, data, end);
            if (line.kind == LineKind::Header) {
                CloseSection(lastNonBlank);
                lastNonBlank = kNone;
                StartParsedSection(line);
                continue;
            }
            if (line.kind != LineKind::Blank)
                lastNonBlank = static_cast<std::uint32_t>(lines.size());
            lines.push_back(line);
        }
        CloseSection(lastNonBlank);
    }

    // Sets the line's kind, key and value; for a header, the key is the section's name.
    static void ClassifyLine(Line& line, const char* data, std::size_t end) {
        std::size_t s = line.raw;
        while (s < end && IsProfileBlank(data[s])) ++s;
        if (s == end) return;  // blank
        if (data[s] == '[') {
            const char* close = LastOf(data + s + 1, end - s - 1, ']');
            if (close) {
                std::string_view name = TrimProfileBlanks(
                    std::string_view(data + s + 1, static_cast<std::size_t>(close - data - s - 1)));
                line.keyOff = static_cast<std::uint32_t>(name.data() - data - line.raw);
                line.keyLen = static_cast<std::uint32_t>(name.size());
                line.kind = LineKind::Header;
                return;
            }
        }
        const void* eq = std::memchr(data + s, '=', end - s);
        if (!eq) {
            std::size_t e = end;
            while (e > s && IsProfileBlank(data[e - 1])) --e;
            line.keyOff = static_cast<std::uint32_t>(s - line.raw);
            line.keyLen = static_cast<std::uint32_t>(e - s);
            line.kind = LineKind::Bare;
            return;
        }
        const std::size_t at = static_cast<const char*>(eq) - data;
        std::size_t keyEnd = at;
        while (keyEnd > s && IsProfileBlank(data[keyEnd - 1])) --keyEnd;
        std::size_t v = at + 1;
        while (v < end && IsProfileBlank(data[v])) ++v;
        std::size_t valueEnd = end;
        while (valueEnd > v && IsProfileBlank(data[valueEnd - 1])) --valueEnd;
        line.keyOff = static_cast<std::uint32_t>(s - line.raw);
        line.keyLen = static_cast<std::uint32_t>(keyEnd - s);
        line.valOff = static_cast<std::uint32_t>(v - line.raw);
        line.valLen = static_cast<std::uint32_t>(valueEnd - v);
        line.kind = LineKind::Key;
    }

    static const char* LastOf(const char* begin, std::size_t length, char c) {
        for (std::size_t i = length; i > 0; --i) {
            if (begin[i - 1] == c) return begin + i - 1;
        }
        return nullptr;
    }

    void StartParsedSection(const Line& headerLine) {
        Section section;
        section.header = headerLine;
        section.name = headerLine.raw + headerLine.keyOff;
        section.nameLen = headerLine.keyLen;
        section.firstLine = static_cast<std::uint32_t>(lines.size());
        sections.push_back(std::move(section));
        Index(static_cast<std::uint32_t>(sections.size() - 1));
    }

    // --- writing out ---------------------------------------------------------------------------

    std::string Serialize() const {
        std::string out;
        out.reserve(arena.size() + bom.size() + 64);
        out += bom;
        bool owesLineEnd = false;  // the file's last line had no line end, and more follows it
        auto emit = [&](const Line& line) {
            if (owesLineEnd) out += style == Ending::CrLf ? "\r\n" : "\n";
            out.append(arena, line.raw, line.rawLen);
            owesLineEnd = false;
            switch (line.ending) {
                case Ending::None: owesLineEnd = true; break;
                case Ending::Lf: out += '\n'; break;
                case Ending::CrLf: out += "\r\n"; break;
            }
        };
        for (const Section& section : sections) {
            if (section.removed) continue;
            if (!section.preamble) emit(section.header);
            const std::uint32_t split = section.firstLine + section.insertAt;
            const std::uint32_t end = section.firstLine + section.lineCount;
            for (std::uint32_t i = section.firstLine; i < split; ++i) {
                if (lines[i].kind != LineKind::Removed) emit(lines[i]);
            }
            for (std::uint32_t i = section.firstAdded; i != kNone; i = addedLines[i].nextAdded) {
                if (addedLines[i].kind != LineKind::Removed) emit(addedLines[i]);
            }
            for (std::uint32_t i = split; i < end; ++i) {
                if (lines[i].kind != LineKind::Removed) emit(lines[i]);
            }
        }
        return out;
    }
};

ProfileDocument::ProfileDocument(std::string_view newLineEnd) : impl_(std::make_unique<Impl>()) {
    impl_->Reset();
    impl_->style = newLineEnd == "\r\n" ? Ending::CrLf : Ending::Lf;
}

ProfileDocument::~ProfileDocument() = default;
ProfileDocument::ProfileDocument(ProfileDocument&&) noexcept = default;
ProfileDocument& ProfileDocument::operator=(ProfileDocument&&) noexcept = default;

void ProfileDocument::Parse(std::string text) { impl_->Parse(std::move(text)); }

std::optional<std::string_view> ProfileDocument::Find(std::string_view section,
                                                      std::string_view key) const {
    const std::uint32_t s = impl_->FindSection(section);
    if (s == kNone) return std::nullopt;
    const Line* line = impl_->FindKey(impl_->sections[s], key);
    if (!line || line->kind != LineKind::Key) return std::nullopt;
    return impl_->ValueOf(*line);
}

bool ProfileDocument::HasSection(std::string_view section) const {
    return impl_->FindSection(section) != kNone;
}

std::vector<std::string> ProfileDocument::SectionNames() const {
    std::vector<std::string> names;
    for (const Section& s : impl_->sections) {
        if (!s.preamble && !s.removed) names.emplace_back(impl_->NameOf(s));
    }
    return names;
}

void ProfileDocument::Set(std::string_view section, std::string_view key,
                          std::string_view rawValue) {
    section = TrimProfileBlanks(section);
    key = TrimProfileBlanks(key);
    std::uint32_t s = impl_->FindTrimmedSection(section);
    if (s == kNone) s = impl_->AddSection(section);
    if (Line* line = impl_->FindTrimmedKey(impl_->sections[s], key)) {
        // Keep the key as the file spells it; the value replaces the rest of the line.
        const std::string keyText(impl_->KeyOf(*line));
        impl_->Compose(*line, keyText, rawValue);
        return;
    }
    Line line;
    line.ending = impl_->style;
    impl_->Compose(line, key, rawValue);
    impl_->Append(impl_->sections[s], line);
}

bool ProfileDocument::RemoveKey(std::string_view section, std::string_view key) {
    const std::uint32_t s = impl_->FindSection(section);
    if (s == kNone) return false;
    return impl_->RemoveTrimmedKey(impl_->sections[s], TrimProfileBlanks(key));
}

bool ProfileDocument::RemoveSection(std::string_view section) {
    const std::uint32_t s = impl_->FindSection(section);
    if (s == kNone) return false;
    impl_->sections[s].removed = true;
    impl_->lastFound = kNone;
    return true;
}

std::string ProfileDocument::Serialize() const { return impl_->Serialize(); }

}  // namespace zorvi
