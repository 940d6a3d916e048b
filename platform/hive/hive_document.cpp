// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hive/hive_document.h"

#include <algorithm>
#include <chrono>
#include <unordered_set>

#include "platform/hive/hive_chars.h"
#include "platform/hive/hive_text.h"
#include "text/ascii.h"

namespace zantrix::hive {

namespace {

// The first line, without its line end, must equal this exactly for the text to be treated as a
// registry hive; otherwise no sections are parsed.
constexpr std::string_view kHeader = "WINE REGISTRY Version 2";
// Start of the preamble line that gives the registry path the hive is rooted at; RelativeTo reads
// it.
constexpr std::string_view kRelativeTo = ";; All keys relative to ";
// Name of the value whose data holds the target of a link key.
constexpr std::u16string_view kLinkValue = u"SymbolicLinkValue";
// Wine refuses key names longer than this when it loads a hive; Windows allows 255 characters.
constexpr std::size_t kMaxLoadedKeyName = 256;
// CreateKey refuses new components longer than this. Parse checks the 256 limit instead, so
// existing keys that Wine can load stay valid.
constexpr std::size_t kMaxKeyName = 255;
// ResolveLinks gives up after this many redirections, so a chain of links that loops ends with
// nullopt.
constexpr int kMaxLinkHops = 16;

// A line as Wine's loader sees it: without its line end (and a CR before it), and ending at the
// first NUL as a C string does.
std::string_view Content(std::string_view raw) {
    // Only one LF and then one CR before it are removed: "a\r\n" gives "a", while "a\r" with no LF
    // keeps its CR.
    if (!raw.empty() && raw.back() == '\n') {
        raw.remove_suffix(1);
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
    }
    // "ab\0cd" gives "ab".
    if (const auto nul = raw.find('\0'); nul != std::string_view::npos) {
        raw = raw.substr(0, nul);
    }
    return raw;
}

// Only leading ASCII spaces are removed; trailing text is kept as it stands.
std::string_view Trimmed(std::string_view content) {
    return TrimStart(content, kAsciiSpaces);
}

// True for "\n", "  \r\n", or a line that starts with a NUL.
bool IsBlank(std::string_view raw) {
    return Trimmed(Content(raw)).empty();
}

// substr clamps to the length of `s`, so a string shorter than the prefix compares unequal and no
// exception is thrown.
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Compares component by component with CompareNames. When the shared part is equal, the shorter
// path comes first, so A < A\B < B. That is a depth-first order with each parent before its
// sub-keys.
int ComparePaths(const KeyPath& a, const KeyPath& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (const int c = CompareNames(a[i], b[i]); c != 0) {
            return c;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

// Components are compared without regard to case by NamesEqual. An empty prefix matches every
// path.
bool HasPrefix(const KeyPath& path, const KeyPath& prefix) {
    if (path.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (!NamesEqual(path[i], prefix[i])) {
            return false;
        }
    }
    return true;
}

// `length` must not exceed path.size().
KeyPath Prefix(const KeyPath& path, std::size_t length) {
    return KeyPath(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(length));
}

// Feeds the continuation lines of a hex value to the value reader and keeps their bytes.
class Continuation : public LineSource {
  public:
    Continuation(const std::vector<std::string_view>& lines, std::size_t& index, std::string& raw)
        : lines_(lines), index_(index), raw_(raw) {}
    std::optional<std::string_view> NextLine() override {
        // There is no line after the current one: the value wanted more than the text holds.
        if (index_ + 1 >= lines_.size()) {
            ranOut_ = true;
            return std::nullopt;
        }
        ++index_;
        raw_ += lines_[index_];
        return Content(lines_[index_]);
    }
    // Whether the value asked for a continuation line after the last line.
    bool ranOut() const { return ranOut_; }

  private:
    // These are references: the lines, the index and the raw text belong to the caller and must
    // outlive this object.
    const std::vector<std::string_view>& lines_;
    std::size_t& index_;
    std::string& raw_;
    bool ranOut_ = false;
};

// Splits text into lines, each with its line end; the last may have none.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) {
            lines.push_back(text.substr(pos));
            break;
        }
        lines.push_back(text.substr(pos, nl - pos + 1));
        pos = nl + 1;
    }
    return lines;
}

// Reads the data of a value from its lines as they stand in the file.
std::optional<ValueData> ValueDataOf(std::string_view raw, bool& ranOut) {
    const std::vector<std::string_view> lines = SplitLines(raw);
    const std::string_view content = Trimmed(Content(lines.at(0)));
    const auto name = ParseValueName(content);
    std::size_t index = 0;
    std::string scratch;
    Continuation more(lines, index, scratch);
    auto data = name ? ParseValueData(content.substr(name->dataOffset), more) : std::nullopt;
    ranOut = more.ranOut();
    return data;
}

}  // namespace

// Splits on backslashes and drops empty components, so "\A\\B\" gives A and B, and an empty string
// gives the root path. The loop runs to start == size, so the last component is kept even without
// a trailing separator.
KeyPath SplitKeyPath(std::u16string_view path) {
    KeyPath out;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos) {
            end = path.size();
        }
        if (end > start) {
            out.emplace_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return out;
}

// A FileTime counts 100-nanosecond ticks since 1601. The system clock's nanoseconds since 1970 are
// divided by 100 and shifted by the ticks between the two epochs.
FileTime CurrentFileTime() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    return kTicks1601To1970 + static_cast<FileTime>(ticks);
}

bool Document::Section::HasValues() const {
    return std::any_of(lines.begin(), lines.end(),
                       [](const Line& l) { return l.kind == LineKind::Value; });
}

// Either of these makes WriteIfNeeded keep the key's own section.
bool Document::Section::HasClassOrLink() const {
    return std::any_of(lines.begin(), lines.end(), [](const Line& l) {
        return l.kind == LineKind::Class || l.kind == LineKind::Link;
    });
}

// The first line is always kept as-is in the preamble and decides whether the text is a registry
// hive. Every later line is classified and stored with its raw text, so Serialize reproduces an
// unedited document byte for byte. Lines before the first section belong to the preamble. The
// index is built last.
Document Document::Parse(std::string_view text) {
    Document doc;
    const std::vector<std::string_view> raws = SplitLines(text);
    if (raws.empty()) {
        return doc;
    }
    // Only the first line decides the line end that this class uses for the lines it writes
    // itself.
    if (raws[0].size() >= 2 && raws[0].substr(raws[0].size() - 2) == "\r\n") {
        doc.newline_ = "\r\n";
    }
    doc.isRegistry_ = Content(raws[0]) == kHeader;
    doc.preamble_.push_back(Line{LineKind::Other, std::string(raws[0]), {}, {}});

    for (std::size_t i = 1; i < raws.size(); ++i) {
        Line line;
        line.raw = std::string(raws[i]);
        const std::string_view content = Trimmed(Content(raws[i]));
        // Taken again for each line, because push_back onto sections_ can move the sections.
        Section* current = doc.sections_.empty() ? nullptr : &doc.sections_.back();
        // Value and # lines count only under a valid key; under an invalid header they stay Other
        // lines and are written back unchanged.
        const bool inKey = doc.isRegistry_ && current && current->valid;
        const char first = content.empty() ? '\0' : content[0];

        // A header is stored in the section itself and not as a Line. If its name cannot be read,
        // the section is still added, but it is not marked valid.
        if (doc.isRegistry_ && first == '[') {
            Section section;
            section.header = std::move(line.raw);
            std::u16string name;
            if (const auto consumed = ParseEscaped(content.substr(1), ']', name)) {
                // An offset into the raw line: leading spaces before the '[', one for the '[',
                // then the characters ParseEscaped used. Touch keeps everything up to here and
                // rewrites the rest.
                section.nameEnd =
                    static_cast<std::size_t>(content.data() - raws[i].data()) + 1 + *consumed;
                section.path = SplitKeyPath(name);
                // A name that starts with a backslash, or that has a component Wine would not
                // load, leaves the section invalid, so Reindex and the lookups ignore it.
                section.valid = (name.empty() || name[0] != u'\\') &&
                                std::none_of(section.path.begin(), section.path.end(),
                                             [](const std::u16string& c) {
                                                 return c.size() > kMaxLoadedKeyName;
                                             });
            }
            doc.sections_.push_back(std::move(section));
            continue;
        }
        if (inKey && (first == '@' || first == '"')) {
            if (auto name = ParseValueName(content)) {
                line.kind = LineKind::Value;
                line.name = std::move(name->name);
                // Continuation lines of a hex value are taken into this line, and i moves past
                // them so the loop goes on after the value.
                Continuation more(raws, i, line.raw);
                // Wine keeps a value whose data it cannot read, with type 0 and no data.
                line.data =
                    ParseValueData(content.substr(name->dataOffset), more).value_or(ValueData{});
            }
        } else if (inKey && first == '#') {
            // #time, a well-formed #class="..." and #link lines get their own kinds. A #class line
            // whose quoted name does not parse, and any other # line, become Option.
            if (StartsWith(content, "#time=")) {
                line.kind = LineKind::Time;
            } else if (StartsWith(content, "#class=\"")) {
                std::u16string className;
                line.kind = ParseEscaped(content.substr(8), '"', className) ? LineKind::Class
                                                                            : LineKind::Option;
            } else if (StartsWith(content, "#link")) {
                line.kind = LineKind::Link;
            } else {
                line.kind = LineKind::Option;
            }
        } else if (doc.isRegistry_ && !current && StartsWith(content, "#arch=")) {
            // Wine stops reading a hive of an architecture it does not know.
            const std::string_view arch = content.substr(6);
            if (arch != "win32" && arch != "win64") {
                doc.isRegistry_ = false;
            }
        }
        (current ? current->lines : doc.preamble_).push_back(std::move(line));
    }
    doc.Reindex();
    return doc;
}

// Adds up the sizes first, so the output is allocated once. The output is then the preamble
// followed by each header with its lines, in stored order.
std::string Document::Serialize() const {
    std::size_t size = 0;
    for (const Line& line : preamble_) {
        size += line.raw.size();
    }
    for (const Section& section : sections_) {
        size += section.header.size();
        for (const Line& line : section.lines) {
            size += line.raw.size();
        }
    }
    std::string out;
    out.reserve(size);
    for (const Line& line : preamble_) {
        out += line.raw;
    }
    for (const Section& section : sections_) {
        out += section.header;
        for (const Line& line : section.lines) {
            out += line.raw;
        }
    }
    return out;
}

// Uses the first preamble line with the prefix whose rest parses. A '\n' is added as the
// terminator, because Content has already removed any line end. Returns empty when no line
// qualifies.
std::u16string Document::RelativeTo() const {
    for (const Line& line : preamble_) {
        const std::string_view content = Content(line.raw);
        if (StartsWith(content, kRelativeTo)) {
            std::string rest(content.substr(kRelativeTo.size()));
            rest.push_back('\n');  // an end mark that cannot occur inside the line
            std::u16string root;
            if (ParseEscaped(rest, '\n', root)) {
                return root;
            }
        }
    }
    return {};
}

// Joins the folded forms of the first `length` components with backslashes. This is the key format
// of index_, so paths that differ only in case share one entry.
std::u16string Document::FoldedKey(const KeyPath& path, std::size_t length) {
    std::u16string key;
    for (std::size_t i = 0; i < length; ++i) {
        if (i > 0) {
            key.push_back(u'\\');
        }
        key += FoldedName(path[i]);
    }
    return key;
}

// Maps every folded path prefix of each valid section to its PathInfo. For sections [A\B] and
// [a\C]: the root and the folded key of A each get 2 descendants, A keeps the spelling "A", and
// the two leaf keys each list one section. The index stores section positions, so it must be
// rebuilt after every insertion or removal.
void Document::Reindex() {
    index_.clear();
    // A document that is not a hive gets an empty index, so every lookup below fails.
    if (!isRegistry_) {
        return;
    }
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const Section& section = sections_[s];
        if (!section.valid) {
            continue;
        }
        std::u16string key;
        // m runs from 0 to size, so the empty root key is counted as well.
        for (std::size_t m = 0; m <= section.path.size(); ++m) {
            if (m > 0) {
                if (m > 1) {
                    key.push_back(u'\\');
                }
                key += FoldedName(section.path[m - 1]);
            }
            PathInfo& info = index_[key];
            // The first section that spells a component wins; later spellings of the same key do
            // not replace it.
            if (m > 0 && info.spelling.empty()) {
                info.spelling = section.path[m - 1];
            }
            if (m == section.path.size()) {
                info.sections.push_back(s);
            } else {
                ++info.descendants;
            }
        }
    }
}

// Null when no valid section has this path or lies below it.
const Document::PathInfo* Document::Find(const KeyPath& path) const {
    const auto it = index_.find(FoldedKey(path, path.size()));
    return it == index_.end() ? nullptr : &it->second;
}

// The root always exists in a hive. Any other key exists when a section has its path or lies below
// it, so a key can exist only through its sub-keys.
bool Document::KeyExists(const KeyPath& path) const {
    return isRegistry_ && (path.empty() || Find(path) != nullptr);
}

bool Document::HasSubKeys(const KeyPath& path) const {
    const PathInfo* info = Find(path);
    return info && info->descendants > 0;
}

// Replaces each component with the recorded spelling, for as long as the prefix is known. With
// [Software] on file, "SOFTWARE\New" gives "Software\New"; components past the first unknown one
// keep the caller's spelling.
KeyPath Document::Spelled(const KeyPath& path) const {
    KeyPath spelled = path;
    for (std::size_t m = 1; m <= path.size(); ++m) {
        const PathInfo* info = Find(Prefix(path, m));
        if (!info) {
            break;
        }
        spelled[m - 1] = info->spelling;
    }
    return spelled;
}

// The last matching line wins, across all sections of the key in file order, so a repeated value
// resolves to its last occurrence. The data is returned as a copy.
std::optional<ValueData> Document::FindValue(const KeyPath& path, std::u16string_view name) const {
    const PathInfo* info = KeyExists(path) ? Find(path) : nullptr;
    if (!info) {
        return std::nullopt;
    }
    const ValueData* found = nullptr;
    for (const std::size_t s : info->sections) {
        for (const Line& line : sections_[s].lines) {
            if (line.kind == LineKind::Value && NamesEqual(line.name, name)) {
                found = &line.data;
            }
        }
    }
    if (!found) {
        return std::nullopt;
    }
    return *found;
}

// Duplicate names are removed by their folded form, and the first spelling is kept. The stable
// sort keeps that order among names that CompareNames treats as equal.
std::vector<std::u16string> Document::ValueNames(const KeyPath& path) const {
    std::vector<std::u16string> names;
    const PathInfo* info = KeyExists(path) ? Find(path) : nullptr;
    if (!info) {
        return names;
    }
    std::unordered_set<std::u16string> seen;
    for (const std::size_t s : info->sections) {
        for (const Line& line : sections_[s].lines) {
            if (line.kind == LineKind::Value && seen.insert(FoldedName(line.name)).second) {
                names.push_back(line.name);
            }
        }
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const auto& a, const auto& b) { return CompareNames(a, b) < 0; });
    return names;
}

// Scans the sections directly rather than the index, and takes the component just below `path`
// from each deeper section. For the root, this gives the top-level keys.
std::vector<std::u16string> Document::SubKeyNames(const KeyPath& path) const {
    std::vector<std::u16string> names;
    if (!KeyExists(path)) {
        return names;
    }
    std::unordered_set<std::u16string> seen;
    for (const Section& section : sections_) {
        if (section.valid && section.path.size() > path.size() && HasPrefix(section.path, path)) {
            const std::u16string& child = section.path[path.size()];
            if (seen.insert(FoldedName(child)).second) {
                names.push_back(child);
            }
        }
    }
    std::sort(names.begin(), names.end(),
              [](const auto& a, const auto& b) { return CompareNames(a, b) < 0; });
    return names;
}

// Follows links in the prefixes of `path`, from the shortest one. The first prefix that is a link
// is replaced by its target, minus the hive's root, followed by the rest of the path, and the
// search starts again. With root Registry\Machine, a link A to "\Registry\Machine\B", and path
// A\C, the result is B\C. When followLast is false, the full path itself is never followed.
std::optional<KeyPath> Document::ResolveLinks(const KeyPath& path, bool followLast) const {
    // A link names its target from the top of the registry ("\Registry\Machine\..."); only
    // targets inside this hive can be followed.
    const KeyPath root = SplitKeyPath(RelativeTo());
    KeyPath current = path;
    for (int hops = 0;; ++hops) {
        const std::size_t limit =
            followLast ? current.size() : (current.empty() ? 0 : current.size() - 1);
        bool redirected = false;
        for (std::size_t m = 1; m <= limit && !redirected; ++m) {
            const KeyPath prefix = Prefix(current, m);
            const PathInfo* info = Find(prefix);
            // Reindex records every ancestor of each section, so once a prefix is unknown, no
            // longer prefix can be known either.
            if (!info) {
                break;
            }
            const bool isLink =
                std::any_of(info->sections.begin(), info->sections.end(), [&](std::size_t s) {
                    return std::any_of(sections_[s].lines.begin(), sections_[s].lines.end(),
                                       [](const Line& l) { return l.kind == LineKind::Link; });
                });
            if (!isLink) {
                continue;
            }
            // Checked only when another redirection is needed, so a chain of up to 16 links still
            // resolves.
            if (hops >= kMaxLinkHops) {
                return std::nullopt;
            }
            const auto target = FindValue(prefix, kLinkValue);
            if (!target) {
                return std::nullopt;
            }
            // The data is read as UTF-16 and cut at its first NUL, so a NUL-terminated target is
            // taken without its terminator.
            std::u16string units = DataUnits(target->bytes);
            if (const auto nul = units.find(u'\0'); nul != std::u16string::npos) {
                units.resize(nul);
            }
            if (units.empty() || units[0] != u'\\') {
                return std::nullopt;
            }
            const KeyPath targetPath = SplitKeyPath(units);
            // Without a RelativeTo line, no target can be placed inside this hive.
            if (root.empty() || !HasPrefix(targetPath, root)) {
                return std::nullopt;
            }
            KeyPath next(targetPath.begin() + static_cast<std::ptrdiff_t>(root.size()),
                         targetPath.end());
            next.insert(next.end(), current.begin() + static_cast<std::ptrdiff_t>(m),
                        current.end());
            current = std::move(next);
            redirected = true;
        }
        if (!redirected) {
            return current;
        }
    }
}

// The high 32 bits are written with as few digits as possible, and the low 32 bits are padded to 8
// digits. A value with high word 1 and low word 2 gives "#time=100000002".
std::string Document::TimeLine(FileTime now) const {
    std::string line = "#time=";
    AppendHex(line, static_cast<std::uint32_t>(now >> 32), 1);
    AppendHex(line, static_cast<std::uint32_t>(now), 8);
    return line + newline_;
}

// Makes the last stored line of the document end with a line end, so that text added after it
// starts on a new line.
void Document::EnsureFinalNewline() {
    std::string* last = nullptr;
    if (!sections_.empty()) {
        last = sections_.back().lines.empty() ? &sections_.back().header
                                              : &sections_.back().lines.back().raw;
    } else if (!preamble_.empty()) {
        last = &preamble_.back().raw;
    }
    if (last && !last->empty() && last->back() != '\n') {
        *last += newline_;
    }
    // A hex value cut short at the end of the file ends in a backslash, which would take the next
    // line written after it as its continuation. It gets the empty line it asks for instead.
    if (!sections_.empty() && !sections_.back().lines.empty() &&
        sections_.back().lines.back().kind == LineKind::Value) {
        Line& line = sections_.back().lines.back();
        bool ranOut = false;
        // This first parse is made only to learn `ranOut`; its data is not used.
        ValueDataOf(line.raw, ranOut);
        if (ranOut) {
            line.raw += newline_;
            // The data is parsed again with the added line, so the stored data matches what the
            // raw text now says.
            line.data = ValueDataOf(line.raw, ranOut).value_or(ValueData{});
        }
    }
}

void Document::Touch(Section& section, FileTime now) {
    // Seconds since 1970, cut to 32 bits: now = kTicks1601To1970 + 5 * kTicksPerSecond gives a
    // header ending in " 5".
    const auto seconds = static_cast<std::uint32_t>((now - kTicks1601To1970) / kTicksPerSecond);
    section.header =
        section.header.substr(0, section.nameEnd) + " " + std::to_string(seconds) + newline_;
    // Keeps the first #time line, rewritten for `now`, and drops any later ones. If the section
    // has none, a new one is put first.
    bool replaced = false;
    std::vector<Line> lines;
    lines.reserve(section.lines.size() + 1);
    for (Line& line : section.lines) {
        if (line.kind == LineKind::Time) {
            if (replaced) {
                continue;
            }
            line.raw = TimeLine(now);
            replaced = true;
        }
        lines.push_back(std::move(line));
    }
    if (!replaced) {
        lines.insert(lines.begin(), Line{LineKind::Time, TimeLine(now), {}, {}});
    }
    section.lines = std::move(lines);
}

// Writes the header with each component escaped and with "\\" between components, which is how one
// escaped backslash appears in the file. The section goes before the first valid section that
// sorts after it; invalid sections never stop the search. Returns the position. Because Reindex
// runs, any PathInfo pointer a caller held before the call is no longer usable.
std::size_t Document::InsertSection(const KeyPath& path, FileTime now) {
    EnsureFinalNewline();
    Section section;
    section.valid = true;
    section.path = path;
    section.header = "[";
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) {
            section.header += "\\\\";
        }
        AppendEscaped(section.header, path[i], '[', ']');
    }
    section.header += "]";
    section.nameEnd = section.header.size();
    Touch(section, now);

    // Wine writes keys depth-first with sub-keys sorted, which is the order of their paths.
    std::size_t at = 0;
    while (at < sections_.size() &&
           !(sections_[at].valid && ComparePaths(sections_[at].path, path) > 0)) {
        ++at;
    }
    // Inserted before another section, the new section ends with the blank line that separates it
    // from the next one. Added at the end, it gets a blank line before it, unless the preceding
    // text already ends with one.
    const Line blank{LineKind::Other, newline_, {}, {}};
    if (at < sections_.size()) {
        section.lines.push_back(blank);
    } else {
        std::vector<Line>& before = sections_.empty() ? preamble_ : sections_.back().lines;
        if (before.empty() || !IsBlank(before.back().raw)) {
            before.push_back(blank);
        }
    }
    sections_.insert(sections_.begin() + static_cast<std::ptrdiff_t>(at), std::move(section));
    Reindex();
    return at;
}

// Removing the last section also removes the blank line that InsertSection put before it. Callers
// that remove several sections go from the highest position down, so the positions they still hold
// stay correct.
void Document::RemoveSection(std::size_t index) {
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(index));
    if (index == sections_.size()) {
        // The blank line before the last section goes with it.
        std::vector<Line>& before = sections_.empty() ? preamble_ : sections_.back().lines;
        if (!before.empty() && IsBlank(before.back().raw)) {
            before.pop_back();
        }
    }
    Reindex();
}

void Document::WriteIfNeeded(const KeyPath& spelled, FileTime now) {
    // Wine writes a key that has values, or no sub-keys, or a class or link; a key with sub-keys
    // and nothing else exists through them alone.
    const PathInfo* info = Find(spelled);
    // The conditions are read here, before any insertion or removal rebuilds the index and makes
    // `info` unusable.
    const bool hasSections = info && !info->sections.empty();
    bool hasValues = false;
    bool classOrLink = false;
    if (hasSections) {
        for (const std::size_t s : info->sections) {
            hasValues = hasValues || sections_[s].HasValues();
            classOrLink = classOrLink || sections_[s].HasClassOrLink();
        }
    }
    const bool written = hasValues || classOrLink || !HasSubKeys(spelled);
    if (written && !hasSections) {
        InsertSection(spelled, now);
    } else if (!written && hasSections) {
        // Copied, because each RemoveSection rebuilds the index that `info` points into.
        const std::vector<std::size_t> doomed = info->sections;
        for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
            RemoveSection(*it);
        }
    }
}

// Returns NotFound for a missing key, and Unchanged when the last value with this name already
// holds equal data. Otherwise the value is rewritten where it stands, or added to the key's first
// section (which is created if the key exists only through its sub-keys). The changed section is
// then touched.
EditStatus Document::SetValue(const KeyPath& path, std::u16string_view name, const ValueData& value,
                              FileTime now) {
    if (!KeyExists(path)) {
        return EditStatus::NotFound;
    }
    std::size_t foundSection = 0;
    std::size_t foundLine = 0;
    bool found = false;
    if (const PathInfo* info = Find(path)) {
        for (const std::size_t s : info->sections) {
            for (std::size_t l = 0; l < sections_[s].lines.size(); ++l) {
                const Line& line = sections_[s].lines[l];
                if (line.kind == LineKind::Value && NamesEqual(line.name, name)) {
                    foundSection = s;
                    foundLine = l;
                    found = true;
                }
            }
        }
    }
    if (found && sections_[foundSection].lines[foundLine].data == value) {
        return EditStatus::Unchanged;
    }
    // Any edit may add text at the end, so the last line must end first.
    EnsureFinalNewline();

    // FormatValue's output uses '\n', which is converted to the document's own line end in a CRLF
    // file. The Line keeps the data, so later comparisons use the data and not the text.
    const auto format = [&](std::u16string_view spelledName) {
        std::string text = FormatValue(spelledName, value);
        if (newline_ != "\n") {
            std::string converted;
            for (const char c : text) {
                converted += c == '\n' ? newline_ : std::string(1, c);
            }
            text = std::move(converted);
        }
        return Line{LineKind::Value, text + newline_, std::u16string(spelledName), value};
    };

    if (found) {
        // The value keeps the spelling of its name; copies of it further up go.
        for (const std::size_t s : Find(path)->sections) {
            std::vector<Line>& lines = sections_[s].lines;
            std::vector<Line> kept;
            for (std::size_t l = 0; l < lines.size(); ++l) {
                if (s == foundSection && l == foundLine) {
                    kept.push_back(format(lines[l].name));
                } else if (!(lines[l].kind == LineKind::Value && NamesEqual(lines[l].name, name))) {
                    kept.push_back(std::move(lines[l]));
                }
            }
            lines = std::move(kept);
        }
        Touch(sections_[foundSection], now);
        return EditStatus::Done;
    }

    const PathInfo* info = Find(path);
    // InsertSection returns the position of the new section, which stays valid because nothing
    // else is inserted after it.
    const std::size_t s = (info && !info->sections.empty()) ? info->sections.front()
                                                            : InsertSection(Spelled(path), now);
    Section& section = sections_[s];
    // at == size means no value sorting after `name` has been found yet.
    std::size_t at = section.lines.size();
    std::size_t afterLast = 0;
    for (std::size_t l = 0; l < section.lines.size(); ++l) {
        const Line& line = section.lines[l];
        if (line.kind == LineKind::Other) {
            continue;
        }
        // Other lines, such as blank lines, never set afterLast, so a new value goes before the
        // trailing blank line and not after it.
        afterLast = l + 1;
        // With values "A" and "C", setting "B" stops at "C". A name that sorts after all existing
        // values goes just after the last line that is not an Other line.
        if (line.kind == LineKind::Value && at == section.lines.size() &&
            CompareNames(line.name, name) > 0) {
            at = l;
        }
    }
    if (at == section.lines.size()) {
        at = afterLast;
    }
    section.lines.insert(section.lines.begin() + static_cast<std::ptrdiff_t>(at), format(name));
    Touch(section, now);
    return EditStatus::Done;
}

// Removes every line with this name from all sections of the key, and touches each section that
// changed. Returns NotFound if none matched.
EditStatus Document::DeleteValue(const KeyPath& path, std::u16string_view name, FileTime now) {
    const PathInfo* info = KeyExists(path) ? Find(path) : nullptr;
    if (!info) {
        return EditStatus::NotFound;
    }
    bool removed = false;
    for (const std::size_t s : info->sections) {
        std::vector<Line>& lines = sections_[s].lines;
        const auto it = std::remove_if(lines.begin(), lines.end(), [&](const Line& line) {
            return line.kind == LineKind::Value && NamesEqual(line.name, name);
        });
        if (it != lines.end()) {
            lines.erase(it, lines.end());
            // After the erase, a different line may be the last one in the document, and it may
            // lack a line end.
            EnsureFinalNewline();
            Touch(sections_[s], now);
            removed = true;
        }
    }
    if (!removed) {
        return EditStatus::NotFound;
    }
    // A key with no values left that exists through its sub-keys loses its own section.
    WriteIfNeeded(Spelled(path), now);
    return EditStatus::Done;
}

// Refuses text that is not a hive, existing keys and components over 255 characters. It finds the
// deepest existing ancestor, touches it, and inserts a section only for the full path. With [A] on
// file, creating A\B\C writes [A\\B\\C]; B exists only through it. Last, the ancestor's own
// section goes if it now holds nothing but sub-keys.
EditStatus Document::CreateKey(const KeyPath& path, FileTime now) {
    if (!isRegistry_) {
        return EditStatus::NotFound;
    }
    if (KeyExists(path)) {
        return EditStatus::Unchanged;
    }
    if (std::any_of(path.begin(), path.end(),
                    [](const std::u16string& c) { return c.size() > kMaxKeyName; })) {
        return EditStatus::InvalidName;
    }
    std::size_t existing = path.size();
    // Stops at 0 at the latest, because the root always exists.
    while (existing > 0 && !KeyExists(Prefix(path, existing))) {
        --existing;
    }
    const KeyPath parent = Spelled(Prefix(path, existing));
    EnsureFinalNewline();
    // The key that gains the new sub-key is touched; the new keys get the time `now`.
    if (const PathInfo* info = Find(parent)) {
        for (const std::size_t s : info->sections) {
            Touch(sections_[s], now);
        }
    }
    InsertSection(Spelled(path), now);
    WriteIfNeeded(parent, now);
    return EditStatus::Done;
}

// Refuses the root and any key with sub-keys. The parent is spelled before the removal, while its
// spelling can still be found. After the removal, WriteIfNeeded gives the parent a section of its
// own if it existed only through this key: deleting A\B from a hive that holds only [A\\B] leaves
// [A].
EditStatus Document::DeleteKey(const KeyPath& path, FileTime now) {
    if (path.empty()) {
        return EditStatus::AccessDenied;
    }
    if (!KeyExists(path)) {
        return EditStatus::NotFound;
    }
    if (HasSubKeys(path)) {
        return EditStatus::AccessDenied;
    }
    const KeyPath parent = Spelled(Prefix(path, path.size() - 1));
    EnsureFinalNewline();
    const std::vector<std::size_t> doomed = Find(path)->sections;
    // Removed from the highest position down, so that the positions still to be removed stay
    // correct.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        RemoveSection(*it);
    }
    if (const PathInfo* info = Find(parent)) {
        for (const std::size_t s : info->sections) {
            Touch(sections_[s], now);
        }
    }
    WriteIfNeeded(parent, now);
    return EditStatus::Done;
}

}  // namespace zantrix::hive
