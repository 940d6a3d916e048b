// SPDX-License-Identifier: GPL-3.0-or-later
// The hive reader must take any bytes, give them back unchanged when nothing is edited, and keep
// every edit readable: what an edit wrote reads back as written, and a document read again from
// its own text writes the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hive/hive_document.h"
#include "platform/hive/hive_text.h"
#include "platform/hive/hive_value.h"

namespace {

using zantrix::hive::Document;
using zantrix::hive::EditStatus;
using zantrix::hive::KeyPath;
using zantrix::hive::ValueData;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The keys of the document, breadth first, at most a few dozen.
std::vector<KeyPath> Keys(const Document& doc) {
    std::vector<KeyPath> keys{{}};
    for (std::size_t i = 0; i < keys.size() && keys.size() < 48; ++i) {
        for (const auto& child : doc.SubKeyNames(keys[i])) {
            KeyPath path = keys[i];
            path.push_back(child);
            keys.push_back(std::move(path));
        }
    }
    return keys;
}

// The document written and read again; its text must be stable.
Document Reread(const Document& doc) {
    const std::string text = doc.Serialize();
    Document again = Document::Parse(text);
    Check(again.Serialize() == text);
    return again;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Document doc = Document::Parse(text);
    Check(doc.Serialize() == text);

    const std::vector<KeyPath> keys = Keys(doc);
    for (const KeyPath& key : keys) {
        Check(doc.KeyExists(key) == doc.IsRegistry());
        for (const auto& name : doc.ValueNames(key)) {
            Check(doc.FindValue(key, name).has_value());
        }
        doc.ResolveLinks(key, true);
        doc.ResolveLinks(key, false);
    }
    if (!doc.IsRegistry()) {
        return 0;
    }

    // Two rounds of edits, each checked on the text read back.
    const KeyPath target = keys[size % keys.size()];
    const std::u16string name = u"fuzz \"\\\u00e4";
    const ValueData value{static_cast<std::uint32_t>(size % 12),
                          std::vector<std::uint8_t>(data, data + std::min<std::size_t>(size, 40))};
    const EditStatus set = doc.SetValue(target, name, value, 0x1dd8a903de81368);
    Check(set == EditStatus::Done || set == EditStatus::Unchanged);
    KeyPath child = target;
    child.push_back(u"New [Key]");
    const EditStatus created = doc.CreateKey(child, 0x1dd8a903de81369);
    Check(created == EditStatus::Done || created == EditStatus::Unchanged);
    {
        const Document again = Reread(doc);
        Check(again.FindValue(target, name) == value);
        Check(again.KeyExists(child));
    }

    const auto names = doc.ValueNames(target);
    const std::u16string doomed = names.empty() ? name : names[size % names.size()];
    Check(doc.DeleteValue(target, doomed, 0x1dd8a903de8136a) == EditStatus::Done);
    const bool childDeleted = doc.DeleteKey(child, 0x1dd8a903de8136b) == EditStatus::Done;
    const bool deleted = doc.DeleteKey(target, 0x1dd8a903de8136c) == EditStatus::Done;
    const Document again = Reread(doc);
    Check(!again.FindValue(target, doomed).has_value());
    Check(again.KeyExists(child) != (childDeleted || deleted));
    Check(again.KeyExists(target) != deleted);
    if (deleted) {
        Check(again.KeyExists(KeyPath(target.begin(), target.end() - 1)));
    }
    return 0;
}
