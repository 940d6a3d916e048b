// SPDX-License-Identifier: GPL-3.0-or-later
#include "emc/chain_file.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "emc/emc_failures.h"
#include "emc/text_lines.h"
#include "text/utf8_path.h"

namespace zantrix {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kElements = "elements";
constexpr std::string_view kKind = "kind";
constexpr std::string_view kFile = "file";
constexpr std::string_view kInterpolation = "interpolation";
constexpr std::string_view kDecibels = "dB";

// Deeper than a chain file ever nests: refused before the parser builds it.
constexpr int kDeepestNesting = 8;

// The line of a byte offset (1-based, as nlohmann counts them) of text.
std::size_t LineOf(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + end, '\n'));
}

// nlohmann's text without its "[json.exception...] parse error at line 3, column 5: " head.
std::string ParseErrorText(const Json::exception& e) {
    std::string_view text = e.what();
    // "] " is removed first, then the first ": " of what is left; a mark that is absent leaves the
    // text as it is.
    for (const std::string_view mark : {std::string_view("] "), std::string_view(": ")}) {
        const std::size_t at = text.find(mark);
        if (at != std::string_view::npos) {
            text.remove_prefix(at + mark.size());
        }
    }
    return std::string(text);
}

// Parses the whole text at once, refusing nesting at or beyond kDeepestNesting and any repeated
// key while nlohmann builds the tree, and turns nlohmann's errors into EmcInputError for `source`.
Json ParseJson(std::string_view text, const std::filesystem::path& source) {
    // Each open object's keys, to refuse a key that appears twice: nlohmann keeps the last.
    std::vector<std::set<std::string>> keys;
    // The callback returns true in every case, so every parsed value is kept; refusals leave it by
    // throwing.
    const Json::parser_callback_t callback = [&](int depth, Json::parse_event_t event,
                                                 Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                // Arrays count toward the depth as well as objects.
                if (depth >= kDeepestNesting) {
                    throw EmcInputError(source, "the chain file nests deeper than a chain does");
                }
                if (event == Json::parse_event_t::object_start) {
                    // Only objects get a key set, and `object_end` pops exactly the set that
                    // `object_start` pushed, so `keys.back()` is always the innermost open object.
                    keys.emplace_back();
                }
                break;
            case Json::parse_event_t::object_end:
                keys.pop_back();
                break;
            case Json::parse_event_t::key:
                // `insert` reports false for a key already in this object; without this check
                // nlohmann would keep the second value in silence.
                if (!keys.back().insert(parsed.get<std::string>()).second) {
                    throw EmcInputError(source, "the key \"" + parsed.get<std::string>() +
                                                    "\" appears twice in one object");
                }
                break;
            case Json::parse_event_t::array_end:
            case Json::parse_event_t::value:
                break;
        }
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), callback);
    } catch (const Json::parse_error& e) {
        throw EmcInputError(source, LineOf(text, e.byte), "not JSON: " + ParseErrorText(e));
    } catch (const Json::exception& e) {
        // A number beyond the double range ("1e400") is nlohmann's out_of_range, without a place.
        throw EmcInputError(source, "not JSON: " + ParseErrorText(e));
    }
}

// Reads one element of the "elements" array and refuses it with a message prefixed by its 1-based
// number. It holds a reference to `source`, so it must not outlive the path it was built with.
class ElementReader {
  public:
    ElementReader(const std::filesystem::path& source, std::size_t number)
        : source_(source), number_(number) {}

    // Marked noreturn, so the code after each failed check runs only when the check passed.
    [[noreturn]] void Refuse(const std::string& message) const {
        throw EmcInputError(source_, "element " + std::to_string(number_) + ": " + message);
    }

    ChainElement Read(const Json& object) const {
        if (!object.is_object()) {
            Refuse("an element is an object with \"kind\"");
        }
        // Unknown keys are refused before "kind" is read, for attenuators and files alike.
        for (const auto& [key, value] : object.items()) {
            if (key != kKind && key != kFile && key != kInterpolation && key != kDecibels) {
                Refuse("unknown key \"" + key + "\" (kind, file, interpolation, dB)");
            }
        }
        ChainElement element;
        const std::string kind = Text(object, kKind);
        const std::optional<TransducerKind> found = TransducerKindFromId(kind);
        if (!found) {
            Refuse("unknown kind \"" + kind +
                   "\" (antenna-factor, antenna-gain, cable, amplifier, attenuator)");
        }
        element.kind = *found;
        if (element.kind == TransducerKind::Attenuator) {
            for (const std::string_view key : {kFile, kInterpolation}) {
                if (object.contains(key)) {
                    Refuse("an attenuator has a fixed \"dB\", no \"" + std::string(key) + "\"");
                }
            }
            // `is_number` also accepts an integer such as 10, which `get<double>` converts.
            const auto value = object.find(kDecibels);
            if (value == object.end() || !value->is_number()) {
                Refuse("an attenuator needs \"dB\", a number");
            }
            element.attenuation_dB = value->get<double>();
            // 0 dB is allowed; a negative or non-finite attenuation is refused.
            if (!std::isfinite(element.attenuation_dB) || element.attenuation_dB < 0.0) {
                Refuse("an attenuator's \"dB\" is 0 or more, not " +
                       NumberText(element.attenuation_dB));
            }
            return element;
        }
        // The reverse rule: every non-attenuator kind takes a "file" and refuses "dB".
        if (object.contains(kDecibels)) {
            Refuse("\"dB\" is for attenuators; a " + kind + " element has a \"file\"");
        }
        const std::string file = Text(object, kFile);
        if (file.empty()) {
            Refuse("\"file\" is empty");
        }
        // A NUL is refused before the text is turned into a path.
        if (file.find('\0') != std::string::npos) {
            Refuse("\"file\" holds a NUL character");
        }
        // A relative path is kept as written here; ReadChainFile joins it to the chain file's
        // folder.
        element.file = PathFromUtf8(file);
        // "interpolation" is optional; when it is absent the element keeps its default.
        if (object.contains(kInterpolation)) {
            const std::string interpolation = Text(object, kInterpolation);
            const std::optional<Interpolation> found = InterpolationFromId(interpolation);
            if (!found) {
                Refuse("unknown interpolation \"" + interpolation + "\" (linear, log)");
            }
            element.interpolation = *found;
        }
        return element;
    }

  private:
    // Refuses a missing key or a value that is not a JSON string, so callers receive only text.
    std::string Text(const Json& object, std::string_view key) const {
        const auto value = object.find(key);
        if (value == object.end()) {
            Refuse("no \"" + std::string(key) + "\"");
        }
        if (!value->is_string()) {
            Refuse("\"" + std::string(key) + "\" is a text");
        }
        return value->get<std::string>();
    }

    const std::filesystem::path& source_;
    std::size_t number_;
};

// A relative path is written unchanged; an absolute one is written relative to `folder` when
// `absolute` succeeds and `lexically_relative` finds a relative path, which it does not across
// different roots, and as it stands otherwise.
std::string RelativeText(const std::filesystem::path& file, const std::filesystem::path& folder) {
    if (file.is_relative()) {
        return PathText(file);
    }
    std::error_code error;
    const std::filesystem::path base = std::filesystem::absolute(folder, error);
    if (!error) {
        const std::filesystem::path relative =
            file.lexically_normal().lexically_relative(base.lexically_normal());
        if (!relative.empty()) {
            return PathText(relative);
        }
    }
    return PathText(file);
}

}  // namespace

// The root must be an object whose only key is "elements", an array; an empty array gives a chain
// without elements.
ChainDescription ParseChainText(std::string_view text, const std::filesystem::path& source) {
    const Json root = ParseJson(text, source);
    if (!root.is_object()) {
        throw EmcInputError(source, "a chain file is a JSON object with \"elements\"");
    }
    for (const auto& [key, value] : root.items()) {
        if (key != kElements) {
            throw EmcInputError(source, "unknown key \"" + key + "\" (elements)");
        }
    }
    const auto elements = root.find(kElements);
    if (elements == root.end() || !elements->is_array()) {
        throw EmcInputError(source, "a chain file needs \"elements\", a list");
    }
    ChainDescription chain;
    for (const Json& element : *elements) {
        // The element's number is its count before the push plus one, so messages count from 1.
        chain.elements.push_back(ElementReader(source, chain.elements.size() + 1).Read(element));
    }
    return chain;
}

// Uses ordered_json so each object keeps the order kind, then dB or file and interpolation. Linear
// interpolation is left out, and the dump is indented by 2 with a trailing newline.
std::string ChainFileText(const ChainDescription& chain, const std::filesystem::path& folder) {
    nlohmann::ordered_json elements = nlohmann::ordered_json::array();
    for (const ChainElement& element : chain.elements) {
        nlohmann::ordered_json object;
        object[std::string(kKind)] = std::string(KindInfo(element.kind).id);
        if (element.kind == TransducerKind::Attenuator) {
            object[std::string(kDecibels)] = element.attenuation_dB;
        } else {
            object[std::string(kFile)] = RelativeText(element.file, folder);
            if (element.interpolation != Interpolation::Linear) {
                object[std::string(kInterpolation)] =
                    std::string(InterpolationId(element.interpolation));
            }
        }
        elements.push_back(std::move(object));
    }
    nlohmann::ordered_json root;
    root[std::string(kElements)] = std::move(elements);
    return root.dump(2) + "\n";
}

ChainDescription ReadChainFile(const std::filesystem::path& chainFile) {
    // The chain file's path is the source of every refusal, so messages name the file that was
    // read.
    ChainDescription chain = ParseChainText(ReadFileBytes(chainFile), chainFile);
    const std::filesystem::path folder = chainFile.parent_path();
    for (ChainElement& element : chain.elements) {
        // Attenuators have no file and are skipped; every other path becomes the chain file's
        // folder joined with it, normalized.
        if (!element.file.empty()) {
            element.file = (folder / element.file).lexically_normal();
        }
    }
    return chain;
}

Transducer LoadElement(const ChainElement& element) {
    if (element.kind == TransducerKind::Attenuator) {
        return Transducer::Attenuator(element.attenuation_dB);
    }
    // The transducer's name is the kind's name followed by the file's name alone, without its
    // folder.
    return LoadTransducer(
        element.kind, element.file, element.interpolation,
        std::string(KindInfo(element.kind).name) + " " + PathText(element.file.filename()));
}

// Every element is loaded first; a failure there propagates as LoadTransducer raises it. Only the
// check of the whole chain for `quantity` is rethrown with the chain file as its source, keeping
// its message.
MeasurementChain LoadChain(const ChainDescription& chain, const std::filesystem::path& chainFile,
                           LimitQuantity quantity) {
    std::vector<Transducer> elements;
    elements.reserve(chain.elements.size());
    for (const ChainElement& element : chain.elements) {
        elements.push_back(LoadElement(element));
    }
    MeasurementChain loaded(std::move(elements));
    try {
        CheckChainFor(loaded, quantity);
    } catch (const EmcInputError& e) {
        throw EmcInputError(chainFile, e.Message());
    }
    return loaded;
}

// Reads and resolves the chain file, then loads it, so every relative element path is taken from
// the chain file's folder.
MeasurementChain LoadChain(const std::filesystem::path& chainFile, LimitQuantity quantity) {
    return LoadChain(ReadChainFile(chainFile), chainFile, quantity);
}

}  // namespace zantrix
