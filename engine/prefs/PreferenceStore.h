#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

static_assert(sizeof(int) == 4, "stored integers are 32-bit signed");

// A stored value keeps the type it was last written with.
using PreferenceValue = std::variant<int, std::string>;

// What became of the writes made so far.
struct [[nodiscard]] CommitResult {
    // Delayed: another program holds the file's lock. Failed: the file cannot be written (full or
    // read-only disk, input/output error). Either way the writes stay pending and are retried.
    enum class Status { Stored, Delayed, Failed };
    Status status = Status::Stored;
    // Why the writes are still pending, in plain words; empty when stored.
    std::string reason;

    bool Stored() const { return status == Status::Stored; }
};

// The flat key-value store behind the game's saved progress. Main thread only.
// An absent key reads as the given default (0 or ""), and so does a key stored with the other type;
// reading never creates a key. A write is visible at once to later reads; when it reaches storage is
// the implementation's business (at CommitFrame for stores backed by a file).
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const { return Find(key) != nullptr; }

    void SetInt(std::string_view key, int value) { Write(key, PreferenceValue(value)); }
    void SetString(std::string_view key, std::string_view value) {
        Write(key, PreferenceValue(std::string(value)));
    }

    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Called by the runtime at the end of every frame: everything written during the frame is made
    // durable together, so a crash loses at most the frame in progress. After a failure the store may
    // wait some frames before trying again, so a stuck disk or lock does not cost every frame.
    virtual CommitResult CommitFrame() = 0;
    // Tries at once, whatever the waiting after a failure: for a caller that must answer whether a
    // write it acknowledges is stored.
    virtual CommitResult CommitNow() = 0;
    // True when every write so far has reached storage (or the store keeps nothing on disk).
    virtual bool AllStored() const = 0;
    // Every stored key in byte order, for tools and tests.
    virtual std::vector<std::string> Keys() const = 0;

  protected:
    // Null when the key is absent. The pointer is only valid until the next write.
    virtual const PreferenceValue* Find(std::string_view key) const = 0;
    virtual void Write(std::string_view key, PreferenceValue value) = 0;
};

// The ordered in-memory map that the stores share.
class PreferenceValues {
  public:
    const PreferenceValue* Find(std::string_view key) const;
    void Set(std::string_view key, PreferenceValue value);
    void Erase(std::string_view key);
    void Clear() { values_.clear(); }
    size_t Size() const { return values_.size(); }
    std::vector<std::string> Keys() const;

  private:
    std::map<std::string, PreferenceValue, std::less<>> values_;
};

// Keeps everything in memory and nothing on disk: for tests, and for a run whose save folder is unusable.
class MemoryPreferenceStore final : public PreferenceStore {
  public:
    explicit MemoryPreferenceStore(PreferenceValues values = {}) : values_(std::move(values)) {}

    void DeleteKey(std::string_view key) override { values_.Erase(key); }
    void DeleteAll() override { values_.Clear(); }
    CommitResult CommitFrame() override { return {}; }
    CommitResult CommitNow() override { return {}; }
    bool AllStored() const override { return true; }
    std::vector<std::string> Keys() const override { return values_.Keys(); }

  protected:
    const PreferenceValue* Find(std::string_view key) const override { return values_.Find(key); }
    void Write(std::string_view key, PreferenceValue value) override { values_.Set(key, std::move(value)); }

  private:
    PreferenceValues values_;
};

// Holds the progress of a run whose save cannot be written at all. Every write stays in memory and every
// commit fails with `reason`, so no caller acknowledges a write as stored; at exit it says on the error
// log which keys of this run were not stored.
class UnsavedPreferenceStore final : public PreferenceStore {
  public:
    UnsavedPreferenceStore(PreferenceValues values, std::string reason)
        : values_(std::move(values)), reason_(std::move(reason)) {}
    ~UnsavedPreferenceStore() override;
    UnsavedPreferenceStore(const UnsavedPreferenceStore&) = delete;
    UnsavedPreferenceStore& operator=(const UnsavedPreferenceStore&) = delete;

    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    CommitResult CommitFrame() override { return Outcome(); }
    CommitResult CommitNow() override { return Outcome(); }
    bool AllStored() const override { return changed_.empty() && !clearedAll_; }
    std::vector<std::string> Keys() const override { return values_.Keys(); }

  protected:
    const PreferenceValue* Find(std::string_view key) const override { return values_.Find(key); }
    void Write(std::string_view key, PreferenceValue value) override;

  private:
    CommitResult Outcome() const;

    PreferenceValues values_;
    std::string reason_;
    std::set<std::string, std::less<>> changed_;
    bool clearedAll_ = false;
};

}  // namespace engine
