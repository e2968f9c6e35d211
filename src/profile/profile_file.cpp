/*
 * Reads and changes one INI file through a parsed copy in memory. A read first compares the file's
 * stamp with the one kept and parses the file again if they differ. A write changes the copy at
 * once and is also queued, so that any reload can replay it on the newer content. Commit reloads
 * if the stamp has moved, then replaces the file with the serialized document. A refused write
 * blocks the whole commit, not just itself.
 */
#include "profile/profile_file.h"

#include <cstring>
#include <utility>

#include "platform/file_io.h"
#include "profile/profile_document.h"
#include "profile/profile_int.h"

namespace zorvi {
namespace {

enum class WriteKind : char { Set, RemoveKey, RemoveSection };

// The writes since the last commit, in order, packed into one buffer: they are replayed when
// another process changed the file before the commit.
class PendingWrites {
public:
    // A record is one kind byte, then section, key and value, each behind a four-byte length.
    // Setting "k" in "A" to "12" takes 1 + 12 + 4 = 17 bytes.
    void Add(WriteKind kind, std::string_view section, std::string_view key,
             std::string_view value) {
        std::size_t pos = bytes_.size();
        bytes_.resize(pos + 1 + 3 * sizeof(std::uint32_t) + section.size() + key.size() +
                      value.size());
        bytes_[pos++] = static_cast<char>(kind);
        Put(pos, section);
        Put(pos, key);
        Put(pos, value);
        ++count_;
    }
    bool Empty() const { return count_ == 0; }
    void Clear() {
        bytes_.clear();
        count_ = 0;
    }
    // The views passed to visit point into bytes_, so visit must not add or clear writes while the
    // walk runs.
    template <typename Visit>
    void ForEach(Visit visit) const {
        std::size_t pos = 0;
        for (std::size_t i = 0; i < count_; ++i) {
            const auto kind = static_cast<WriteKind>(bytes_[pos++]);
            const std::string_view section = Take(pos);
            const std::string_view key = Take(pos);
            const std::string_view value = Take(pos);
            visit(kind, section, key, value);
        }
    }

private:
    void Put(std::size_t& pos, std::string_view text) {
        const auto length = static_cast<std::uint32_t>(text.size());
        // Lengths fall at any offset after the kind byte and texts, so they are copied bytewise
        // rather than accessed through an integer pointer.
        std::memcpy(bytes_.data() + pos, &length, sizeof length);
        pos += sizeof length;
        // An empty view may hold a null pointer, which memcpy must not get even for zero bytes.
        if (length) std::memcpy(bytes_.data() + pos, text.data(), length);
        pos += length;
    }
    std::string_view Take(std::size_t& pos) const {
        std::uint32_t length = 0;
        std::memcpy(&length, bytes_.data() + pos, sizeof length);
        pos += sizeof length;
        const std::string_view text(bytes_.data() + pos, length);
        pos += length;
        return text;
    }

    std::string bytes_;
    std::size_t count_ = 0;
};

bool HasLineBreakOrNul(std::string_view text) {
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == '\0') return true;
    }
    return false;
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

bool QuotedAtBothEnds(std::string_view value) {
    // The size test keeps a lone quote from counting as a pair; Read would otherwise turn it into
    // an empty value.
    return value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
}

// The reader drops blanks around a value and one pair of quotes around it. A value that either
// would change is written inside quotes, so that it reads back exactly as it was written.
bool NeedsQuotes(std::string_view value) {
    return !value.empty() && (IsProfileBlank(value.front()) || IsProfileBlank(value.back()) ||
                              QuotedAtBothEnds(value));
}

}  // namespace

struct ProfileFile::State {
    ProfileDocument document{platform::NativeLineEnd()};
    // Identifies the file state that document was built from; a different stamp on disk means a
    // reload.
    platform::FileStamp stamp;
    bool loaded = false;
    PendingWrites pending;
    std::string refusal;  // why a write since the last commit was refused, if one was
    // Open ReadBatch objects, which may nest.
    int batchDepth = 0;
    bool inMemory = false;  // never read from or written to the path
    // Set by the first read of a batch, so that later reads in it skip the stamp check.
    bool checkedInBatch = false;

    // Changes the document only. Load replays through here as well, so queuing has to stay with
    // the callers or a replay would queue its own writes again. Set always gives true; a removal
    // tells whether it found anything.
    bool Apply(WriteKind kind, std::string_view section, std::string_view key,
               std::string_view value) {
        switch (kind) {
            case WriteKind::Set: document.Set(section, key, value); return true;
            case WriteKind::RemoveKey: return document.RemoveKey(section, key);
            case WriteKind::RemoveSection: return document.RemoveSection(section);
        }
        return false;
    }
};

ProfileFile::ProfileFile(std::string path)
    : path_(std::move(path)), state_(std::make_unique<State>()) {}
ProfileFile::ProfileFile(InMemoryTag) : ProfileFile(std::string()) { state_->inMemory = true; }

ProfileFile ProfileFile::InMemory() { return ProfileFile(InMemoryTag{}); }

ProfileFile::~ProfileFile() = default;

// Starts from a new document, so views into the old one are dead afterwards. In memory the queued
// writes are the whole content, which is why Discard empties such a list.
void ProfileFile::Load() {
    state_->document = ProfileDocument(platform::NativeLineEnd());
    if (!state_->inMemory) {
        platform::FileContents contents = platform::ReadWholeFile(path_);
        if (contents.readable) {
            state_->document.Parse(std::move(contents.bytes));
            state_->stamp = contents.stamp;
        } else {
            // With nothing read, the document stays empty, and the path's present stamp is kept so
            // that Fresh reloads once it changes.
            state_->stamp = platform::StampFile(path_);
        }
    }
    state_->loaded = true;
    // Writes not yet committed go on top of what the file now holds.
    state_->pending.ForEach(
        [this](WriteKind kind, std::string_view section, std::string_view key,
               std::string_view value) { state_->Apply(kind, section, key, value); });
}

ProfileDocument& ProfileFile::Loaded() {
    if (!state_->loaded) Load();
    return state_->document;
}

// Outside a batch each call checks the stamp. A reload keeps uncommitted writes visible, since
// Load replays them.
const ProfileDocument& ProfileFile::Fresh() {
    State& s = *state_;
    if (!s.loaded) {
        Load();
    } else if (!s.inMemory && (s.batchDepth == 0 || !s.checkedInBatch)) {
        if (!(platform::StampFile(path_) == s.stamp)) Load();
    }
    if (s.batchDepth > 0) s.checkedInBatch = true;
    return s.document;
}

// The result is a copy because the found view points into the document's buffer. One pair of equal
// quotes is dropped: 'a b' gives a b, while "a' stays whole.
std::optional<std::string> ProfileFile::Read(std::string_view section, std::string_view key) {
    const std::optional<std::string_view> value = Fresh().Find(section, key);
    if (!value) return std::nullopt;
    if (QuotedAtBothEnds(*value)) return std::string(value->substr(1, value->size() - 2));
    return std::string(*value);
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) {
    std::optional<std::string> value = Read(section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

std::int32_t ProfileFile::ReadInt(std::string_view section, std::string_view key,
                                  std::int32_t defaultValue) {
    return ParseProfileInt(ReadString(section, key)).value_or(defaultValue);
}

bool ProfileFile::HasSection(std::string_view section) { return Fresh().HasSection(section); }

std::vector<std::string> ProfileFile::SectionNames() { return Fresh().SectionNames(); }

// Keeps the first reason only; it stands until Discard.
bool ProfileFile::Refuse(std::string why) {
    if (state_->refusal.empty()) state_->refusal = std::move(why);
    return false;
}

bool ProfileFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
    // A line break would split the entry into several lines when the file is parsed again.
    if (HasLineBreakOrNul(section) || HasLineBreakOrNul(key) || HasLineBreakOrNul(value)) {
        return Refuse("a section name, key or value holds a line break or a zero byte");
    }
    const std::string_view trimmedKey = TrimProfileBlanks(key);
    // Parsing splits at the first "=", so key a=b with value c would come back as key a with value
    // b=c. A leading "[" could make the line a section header.
    if (trimmedKey.find('=') != std::string_view::npos || trimmedKey.starts_with('[')) {
        return Refuse("the key \"" + std::string(key) + "\" would not read back as written");
    }
    Loaded();
    if (NeedsQuotes(value)) {
        std::string quoted;
        quoted.reserve(value.size() + 2);
        quoted.append(1, '"').append(value).append(1, '"');
        state_->Apply(WriteKind::Set, section, key, quoted);
        // The quoted form is queued because a replay goes straight to Apply, which adds no quotes.
        state_->pending.Add(WriteKind::Set, section, key, quoted);
    } else {
        state_->Apply(WriteKind::Set, section, key, value);
        state_->pending.Add(WriteKind::Set, section, key, value);
    }
    return true;
}

bool ProfileFile::RemoveKey(std::string_view section, std::string_view key) {
    Loaded();
    // Queued even when the key is absent now, since a reload before the commit may bring it in.
    // The result speaks only of the present document.
    state_->pending.Add(WriteKind::RemoveKey, section, key, {});
    return state_->Apply(WriteKind::RemoveKey, section, key, {});
}

bool ProfileFile::RemoveSection(std::string_view section) {
    Loaded();
    state_->pending.Add(WriteKind::RemoveSection, section, {}, {});
    return state_->Apply(WriteKind::RemoveSection, section, {}, {});
}

bool ProfileFile::HasPendingWrites() const {
    return !state_->pending.Empty() || !state_->refusal.empty();
}

void ProfileFile::Discard() {
    state_->pending.Clear();
    state_->refusal.clear();
    // Forces the next access to load again, which drops the discarded changes from the document.
    state_->loaded = false;
}

bool ProfileFile::ComposedText(std::string& text) {
    lastError_.clear();
    lastErrorKind_ = platform::FileErrorKind::None;
    // Unlike Commit, this leaves the refusal and the queued writes in place.
    if (!state_->refusal.empty()) {
        lastError_ = "The list could not be composed: " + state_->refusal + ".";
        lastErrorKind_ = platform::FileErrorKind::Other;
        return false;
    }
    text = Loaded().Serialize();
    return true;
}

bool ProfileFile::Commit() {
    lastError_.clear();
    lastErrorKind_ = platform::FileErrorKind::None;
    if (state_->inMemory) {
        lastError_ = "A list held in memory is not saved to any file.";
        lastErrorKind_ = platform::FileErrorKind::Other;
        return false;
    }
    if (!state_->refusal.empty()) {
        lastError_ = "Nothing was saved to " + path_ + ": " + state_->refusal + ".";
        lastErrorKind_ = platform::FileErrorKind::Other;
        Discard();
        return false;
    }
    if (state_->pending.Empty()) return true;
    // Another process may have changed the file since it was read: build on what it holds now.
    if (!(platform::StampFile(path_) == state_->stamp)) Load();
    platform::FileError error;
    if (!platform::ReplaceFileAtomically(path_, state_->document.Serialize(), error)) {
        lastError_ = std::move(error.text);
        lastErrorKind_ = error.kind;
        Discard();
        return false;
    }
    state_->pending.Clear();
    // Takes the stamp of the file just written, so that the next read does not reload this
    // commit's own change.
    state_->stamp = platform::StampFile(path_);
    return true;
}

ProfileFile::ReadBatch::ReadBatch(ProfileFile& file) : file_(file) { ++file_.state_->batchDepth; }

ProfileFile::ReadBatch::~ReadBatch() {
    // Only the end of the outermost batch brings the stamp check back; going from depth 2 to 1
    // keeps the flag. The file must outlive the batch.
    if (--file_.state_->batchDepth == 0) file_.state_->checkedInBatch = false;
}

}  // namespace zorvi
