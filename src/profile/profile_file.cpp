#include "profile/profile_file.h"

#include <utility>
#include <vector>

#include "platform/file_io.h"
#include "profile/profile_document.h"
#include "profile/profile_int.h"

namespace zorvi {
namespace {

struct PendingWrite {
    enum class Kind : unsigned char { Set, RemoveKey, RemoveSection };
    Kind kind;
    std::string section;
    std::string key;
    std::string value;
};

bool HasLineBreakOrNul(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

bool QuotedAtBothEnds(std::string_view value) {
    return value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
}

// The reader drops blanks around a value and one pair of quotes around it. A value that either
// would change is written inside quotes, so that it reads back exactly as it was written.
std::string ValueAsWritten(std::string_view value) {
    if (TrimProfileBlanks(value).size() == value.size() && !QuotedAtBothEnds(value)) {
        return std::string(value);
    }
    std::string quoted;
    quoted.reserve(value.size() + 2);
    quoted += '"';
    quoted += value;
    quoted += '"';
    return quoted;
}

}  // namespace

struct ProfileFile::State {
    ProfileDocument document{platform::NativeLineEnd()};
    platform::FileStamp stamp;
    bool loaded = false;
    std::vector<PendingWrite> pending;
    std::string refusal;  // why a write since the last commit was refused, if one was
    int batchDepth = 0;
    bool checkedInBatch = false;

    void Apply(const PendingWrite& write) {
        switch (write.kind) {
            case PendingWrite::Kind::Set: document.Set(write.section, write.key, write.value); break;
            case PendingWrite::Kind::RemoveKey: document.RemoveKey(write.section, write.key); break;
            case PendingWrite::Kind::RemoveSection: document.RemoveSection(write.section); break;
        }
    }
};

ProfileFile::ProfileFile(std::string path) : path_(std::move(path)), state_(std::make_unique<State>()) {}
ProfileFile::~ProfileFile() = default;

void ProfileFile::Load() {
    platform::FileContents contents = platform::ReadWholeFile(path_);
    state_->document = ProfileDocument(platform::NativeLineEnd());
    if (contents.readable) {
        state_->document.Parse(std::move(contents.bytes));
        state_->stamp = contents.stamp;
    } else {
        state_->stamp = platform::StampFile(path_);
    }
    state_->loaded = true;
    // Writes not yet committed go on top of what the file now holds.
    for (const PendingWrite& write : state_->pending) state_->Apply(write);
}

ProfileDocument& ProfileFile::Loaded() {
    if (!state_->loaded) Load();
    return state_->document;
}

const ProfileDocument& ProfileFile::Fresh() {
    State& s = *state_;
    if (!s.loaded) {
        Load();
    } else if (s.batchDepth == 0 || !s.checkedInBatch) {
        if (!(platform::StampFile(path_) == s.stamp)) Load();
    }
    if (s.batchDepth > 0) s.checkedInBatch = true;
    return s.document;
}

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) {
    const std::optional<std::string_view> value = Fresh().Find(section, key);
    if (!value) return std::string(defaultValue);
    if (QuotedAtBothEnds(*value)) return std::string(value->substr(1, value->size() - 2));
    return std::string(*value);
}

std::int32_t ProfileFile::ReadInt(std::string_view section, std::string_view key,
                                  std::int32_t defaultValue) {
    std::int32_t result = defaultValue;
    if (!ParseProfileInt(ReadString(section, key), result)) return defaultValue;
    return result;
}

bool ProfileFile::HasSection(std::string_view section) { return Fresh().HasSection(section); }

bool ProfileFile::Refuse(std::string why) {
    if (state_->refusal.empty()) state_->refusal = std::move(why);
    return false;
}

bool ProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    if (HasLineBreakOrNul(section) || HasLineBreakOrNul(key) || HasLineBreakOrNul(value)) {
        return Refuse("a section name, key or value holds a line break or a zero byte");
    }
    const std::string_view trimmedKey = TrimProfileBlanks(key);
    if (trimmedKey.find('=') != std::string_view::npos || trimmedKey.starts_with('[')) {
        return Refuse("the key \"" + std::string(key) + "\" would not read back as written");
    }
    PendingWrite write{PendingWrite::Kind::Set, std::string(section), std::string(key),
                       ValueAsWritten(value)};
    Loaded();
    state_->Apply(write);
    state_->pending.push_back(std::move(write));
    return true;
}

bool ProfileFile::RemoveKey(std::string_view section, std::string_view key) {
    PendingWrite write{PendingWrite::Kind::RemoveKey, std::string(section), std::string(key), {}};
    const bool removed = Loaded().RemoveKey(section, key);
    state_->pending.push_back(std::move(write));
    return removed;
}

bool ProfileFile::RemoveSection(std::string_view section) {
    PendingWrite write{PendingWrite::Kind::RemoveSection, std::string(section), {}, {}};
    const bool removed = Loaded().RemoveSection(section);
    state_->pending.push_back(std::move(write));
    return removed;
}

bool ProfileFile::HasPendingWrites() const { return !state_->pending.empty() || !state_->refusal.empty(); }

void ProfileFile::Discard() {
    state_->pending.clear();
    state_->refusal.clear();
    state_->loaded = false;
}

bool ProfileFile::Commit() {
    lastError_.clear();
    if (!state_->refusal.empty()) {
        lastError_ = "Nothing was saved to " + path_ + ": " + state_->refusal + ".";
        Discard();
        return false;
    }
    if (state_->pending.empty()) return true;
    // Another process may have changed the file since it was read: build on what it holds now.
    if (!(platform::StampFile(path_) == state_->stamp)) Load();
    std::string error;
    if (!platform::ReplaceFileAtomically(path_, state_->document.Serialize(), error)) {
        lastError_ = std::move(error);
        Discard();
        return false;
    }
    state_->pending.clear();
    state_->stamp = platform::StampFile(path_);
    return true;
}

ProfileFile::ReadBatch::ReadBatch(ProfileFile& file) : file_(file) { ++file_.state_->batchDepth; }

ProfileFile::ReadBatch::~ReadBatch() {
    if (--file_.state_->batchDepth == 0) file_.state_->checkedInBatch = false;
}

}  // namespace zorvi
