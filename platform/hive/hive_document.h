// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/hive/hive_value.h"

namespace zantrix::hive {

// A key path below the hive's root, one name per component, in the caller's spelling.
using KeyPath = std::vector<std::u16string>;

// Splits "Software\\Classes\\.txt" at its backslashes; empty components are skipped.
KeyPath SplitKeyPath(std::u16string_view path);

// Key modification times, as Wine keeps them: 100-ns ticks since 1601-01-01 UTC.
using FileTime = std::uint64_t;
inline constexpr FileTime kTicksPerSecond = 10'000'000;
inline constexpr FileTime kTicks1601To1970 = 116'444'736'000'000'000;
FileTime CurrentFileTime();

// What an edit of a hive found.
enum class EditStatus {
    Done,          // the text changed
    Unchanged,     // nothing to do: the key exists already, or the value holds that data
    NotFound,      // the key or value does not exist
    AccessDenied,  // a key that still has sub-keys, or the root, cannot be deleted
    InvalidName,   // a key name too long for the registry
};

// One hive file of a Wine prefix ("WINE REGISTRY Version 2") as text that can be edited in place:
// the lines an edit does not touch are kept byte for byte, so that a file read and written back
// unchanged is the same file, and a change shows as the few lines Wine itself would rewrite.
//
// Reading follows Wine's loader: lines it would reject are kept but carry no meaning, a value
// whose data is malformed exists with type 0 and no data, a later value of the same name wins.
// A key exists when it has a "[...]" section or when any section lies below it.
class Document {
  public:
    static Document Parse(std::string_view text);
    std::string Serialize() const;

    // False when the first line is not Wine's header; such a file reads as empty and is never
    // written.
    bool IsRegistry() const { return isRegistry_; }
    // The root named by the ";; All keys relative to" line, e.g. "REGISTRY\\Machine".
    std::u16string RelativeTo() const;

    bool KeyExists(const KeyPath& path) const;
    // The value's data, or nothing when the key or the value does not exist.
    std::optional<ValueData> FindValue(const KeyPath& path, std::u16string_view name) const;
    // Names of the key's values and of its sub-keys, in Wine's order (case-insensitive, "@" as
    // the empty name first), each once and spelled as in the file.
    std::vector<std::u16string> ValueNames(const KeyPath& path) const;
    std::vector<std::u16string> SubKeyNames(const KeyPath& path) const;

    // Where a path lands after following "#link" keys whose target lies in this hive; nothing
    // when a link points elsewhere or links loop. The last component is followed only when
    // followLast is set (opening a key follows it; deleting one does not).
    std::optional<KeyPath> ResolveLinks(const KeyPath& path, bool followLast) const;

    // Edits, each with Wine's rules for the modification times: a key whose values change gets
    // the time `now`, and so does the parent of a created or deleted key.
    EditStatus SetValue(const KeyPath& path, std::u16string_view name, const ValueData& value,
                        FileTime now);
    EditStatus DeleteValue(const KeyPath& path, std::u16string_view name, FileTime now);
    EditStatus CreateKey(const KeyPath& path, FileTime now);
    EditStatus DeleteKey(const KeyPath& path, FileTime now);

  private:
    enum class LineKind { Other, Value, Time, Class, Link, Option };
    struct Line {
        LineKind kind = LineKind::Other;
        std::string raw;  // exact bytes, line ends and continuation lines included
        std::u16string name;
        ValueData data;
    };
    struct Section {
        std::string header;       // the "[...] seconds" line as it stands
        std::size_t nameEnd = 0;  // offset just past the closing "]" in header
        bool valid = false;       // Wine accepted the key name
        KeyPath path;
        std::vector<Line> lines;
        bool HasValues() const;
        bool HasClassOrLink() const;
    };
    struct PathInfo {
        std::u16string spelling;  // last component as first seen in the file
        std::vector<std::size_t> sections;
        std::size_t descendants = 0;  // sections strictly below
    };

    static std::u16string FoldedKey(const KeyPath& path, std::size_t length);
    void Reindex();
    const PathInfo* Find(const KeyPath& path) const;
    bool HasSubKeys(const KeyPath& path) const;
    KeyPath Spelled(const KeyPath& path) const;
    void EnsureFinalNewline();
    void Touch(Section& section, FileTime now);
    std::size_t InsertSection(const KeyPath& path, FileTime now);
    void RemoveSection(std::size_t index);
    void WriteIfNeeded(const KeyPath& spelled, FileTime now);
    std::string TimeLine(FileTime now) const;

    bool isRegistry_ = false;
    std::string newline_ = "\n";
    std::vector<Line> preamble_;
    std::vector<Section> sections_;
    std::unordered_map<std::u16string, PathInfo> index_;
};

}  // namespace zantrix::hive
