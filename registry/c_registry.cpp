// SPDX-License-Identifier: GPL-3.0-or-later
#include "registry/c_registry.h"

#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/hive/hive_text.h"
#include "platform/hive/hive_value.h"
#include "platform/utf/utf.h"
#include "platform/winreg/registry_store.h"
#include "text/ascii.h"

#ifndef _WIN32
// On POSIX systems this is the process environment array. Environment() walks it when getenv finds
// no entry with the exact case of the name.
extern char** environ;
#endif

namespace zantrix {

namespace {

// Value type codes as they are stored with each value. Value() picks its conversion by the stored
// code, and Value(const RegVariant&) picks one by valueType_.
constexpr std::uint32_t kTypeString = 1;
constexpr std::uint32_t kTypeExpandString = 2;
constexpr std::uint32_t kTypeBinary = 3;
constexpr std::uint32_t kTypeNumber = 4;
constexpr std::uint32_t kTypeBigEndianNumber = 5;
constexpr std::uint32_t kTypeMultiString = 7;

// Put before the section for the second write of each association, so "AppDoc" also lands at
// SOFTWARE\Classes\AppDoc under the local machine root.
constexpr const char* kClassesPrefix = "SOFTWARE\\Classes\\";
// Appended to every verb command after the executable and its switch, as in "\"C:\\app.exe\" /p
// \"%1\"".
constexpr const char* kQuotedArgument = "\"%1\"";

// A "%", and another "%" at least two characters after it: the text names an environment
// variable and is stored as an expandable string.
bool NamesVariable(const std::string& text) {
    const std::size_t first = text.find('%');
    // The second search starts two past the first "%", so a variable name needs at least one
    // character. "a%b%" finds "%" at 1, then at 3, and counts. "50%% off" finds 2, then nothing
    // from 4, so it stays a plain string.
    return first != std::string::npos && text.find('%', first + 2) != std::string::npos;
}

// String data as text: the UTF-16 code units without the terminating NUL (inner NULs stay).
std::string DataText(const std::vector<std::uint8_t>& data) {
    std::u16string units = hive::DataUnits(data);
    // Only one trailing NUL is dropped. A multi-string "a\0b\0\0" keeps "a\0b\0", and an
    // unterminated "ab" keeps its last character.
    if (!units.empty() && units.back() == u'\0') {
        units.pop_back();
    }
    return Utf16ToUtf8(units);
}

std::vector<std::uint8_t> TextData(const std::string& text) {
    // The inverse of DataText for a plain string: UTF-16 plus one NUL terminator, so "plain" is
    // stored as 12 bytes.
    std::u16string units = Utf8ToUtf16(text);
    units.push_back(u'\0');
    return hive::UnitsData(units);
}

std::uint32_t LittleEndian(const std::vector<std::uint8_t>& data) {
    std::uint32_t number = 0;
    // Takes at most the first four bytes, low byte first. Bytes that are missing count as zero,
    // and bytes past four are ignored; ef be ad de gives 0xdeadbeef.
    for (std::size_t i = 0; i < 4 && i < data.size(); ++i) {
        number |= static_cast<std::uint32_t>(data[i]) << (8 * i);
    }
    return number;
}

std::optional<std::string> Environment(const std::string& name) {
    // An empty name never matches, so "%%" in ExpandEnvStr stays as it is.
    if (name.empty()) {
        return std::nullopt;
    }
    // The exact-case lookup comes first; the scan below runs only on POSIX and only when this
    // lookup misses.
    if (const char* value = std::getenv(name.c_str())) {
        return std::string(value);
    }
#ifndef _WIN32
    // Windows looks variables up without regard to case.
    for (char** entry = environ; entry && *entry; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        // An entry matches when the text before its '=' has exactly the name's length and equals
        // the name under hive::NamesEqual, compared as UTF-16. This is how "zantrix_test_var"
        // finds ZANTRIX_TEST_VAR.
        if (equals && static_cast<std::size_t>(equals - *entry) == name.size() &&
            hive::NamesEqual(Utf8ToUtf16(std::string(*entry, name.size())), Utf8ToUtf16(name))) {
            return std::string(equals + 1);
        }
    }
#endif
    return std::nullopt;
}

}  // namespace

void cRegistry::Raise(std::int32_t number, const std::string& description) {
    // Every error raised through here has the executable's base name plus ".cRegistry" as its
    // source. Raise is [[noreturn]], so the "return true" after each check runs only on success.
    throw RegistryError(number, ExecutableBaseName() + ".cRegistry", description);
}

std::string cRegistry::ClassKeyText() const {
    // The root handle is printed as a signed decimal. 0x80000002 (local machine) shows as
    // "-2147483646", 0x80000001 as "-2147483647", and 0 as "0".
    return std::to_string(static_cast<std::int32_t>(classKey_));
}

std::string cRegistry::ValueFailureText() const {
    // Names lastValue_, the last value this object wrote successfully, not the one being written.
    // Before any successful write it shows as ''.
    return "Failed to set registry value Key: '" + ClassKeyText() + "',Section: '" + sectionKey_ +
           "',Key: '" + valueKey_ + "' to value: '" + VariantText(lastValue_) + "'";
}

bool cRegistry::KeyExists() const {
    RegistryKey key;
    // Any open failure, including one under root 0, counts as the key not existing.
    return key.Open(classKey_, sectionKey_, kKeyQueryValue) == kRegSuccess;
}

bool cRegistry::CreateKey() {
    RegistryKey key;
    // Create also opens a key that already exists, so a second CreateKey on the same section
    // returns true as well.
    if (key.Create(classKey_, sectionKey_) != kRegSuccess) {
        Raise(kErrorKeyNotOpened, "Failed to create registry Key: '" + sectionKey_);
    }
    return true;
}

bool cRegistry::DeleteKey() {
    // A missing key and a key with sub-keys both fail here and raise the same number and text.
    if (RegistryDeleteKey(classKey_, sectionKey_) != kRegSuccess) {
        Raise(kErrorKeyNotOpened,
              "Failed to delete registry Key: '" + ClassKeyText() + "',Section: '" + sectionKey_);
    }
    return true;
}

bool cRegistry::DeleteValue() {
    RegistryKey key;
    // Deleting needs read-write access. A missing key raises here with its own "for delete access"
    // text, while a missing value raises at the next step.
    if (key.Open(classKey_, sectionKey_, kKeyReadWrite) != kRegSuccess) {
        Raise(kErrorKeyNotOpened, "Failed to open key '" + ClassKeyText() + "',Section: '" +
                                      sectionKey_ + "' for delete access");
    }
    // Names are matched as the store matches them, so ValueKey "TEXT" deletes the value "text".
    if (key.DeleteValue(valueKey_) != kRegSuccess) {
        Raise(kErrorKeyNotOpened, "Failed to delete registry Key: '" + ClassKeyText() +
                                      "',Section: '" + sectionKey_ + "',Key: '" + valueKey_);
    }
    return true;
}

RegVariant cRegistry::Value() {
    RegistryKey key;
    RegistryValue value;
    if (key.Open(classKey_, sectionKey_, kKeyQueryValue) != kRegSuccess ||
        key.QueryValue(valueKey_, value) != kRegSuccess) {
        // On either failure default_ is returned as it is and valueType_ keeps its old value, so a
        // later write still uses the type the caller set.
        return default_;
    }
    // Set only after a successful read, so a following write stores the value back in the type it
    // was found in.
    valueType_ = value.type;
    switch (value.type) {
        case kTypeString:
        case kTypeMultiString:
            return DataText(value.data);
        case kTypeExpandString:
            // Only reading expands; the stored text keeps its %NAME% references.
            return ExpandEnvStr(DataText(value.data));
        case kTypeNumber:
            // The bits are taken as signed, so stored bytes ef be ad de read as a negative int32.
            return static_cast<std::int32_t>(LittleEndian(value.data));
        case kTypeBigEndianNumber:
            // Stored bytes 01 02 03 04 read as 0x04030201 and swap to 0x01020304.
            return static_cast<std::int32_t>(SwapEndian(LittleEndian(value.data)));
        default:
            // Every other code, such as the test's type-0 "none" and eight-byte "qword" values,
            // comes back as its raw bytes.
            return value.data;
    }
}

void cRegistry::Value(const RegVariant& vValue) {
    RegistryKey key;
    // The key is created (or opened) before any write, so writing into a section that does not
    // exist yet works. A root that cannot be used raises here.
    if (key.Create(classKey_, sectionKey_) != kRegSuccess) {
        Raise(kErrorKeyNotOpened, ValueFailureText());
    }
    // For types 4 and 5, status stays at success when the variant holds no 16- or 32-bit integer.
    // Nothing is written in that case, yet lastValue_ is still updated below.
    long status = kRegSuccess;
    switch (valueType_) {
        case kTypeString:
        case kTypeExpandString: {
            // Any variant is turned into text: 42 becomes "42", true becomes "True", and empty
            // becomes "".
            const std::string text = VariantText(vValue);
            // The stored type follows the text, not valueType_. With ValueType 2, "no variable" is
            // stored as type 1; with ValueType 1, "%TEMP%\\x" is stored as type 2. valueType_
            // itself is left unchanged.
            const std::uint32_t type = NamesVariable(text) ? kTypeExpandString : kTypeString;
            status = key.SetValue(valueKey_, RegistryValue{type, TextData(text)});
            break;
        }
        case kTypeBinary: {
            // Only a byte array is accepted; text and numbers are never converted to bytes.
            const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&vValue);
            if (!bytes) {
                // Raised without a description of its own: the runtime's general one stands.
                throw RegistryError(kErrorKeyNotOpened, ExecutableBaseName(),
                                    "Application-defined or object-defined error");
            }
            status = key.SetValue(valueKey_, RegistryValue{kTypeBinary, *bytes});
            break;
        }
        case kTypeNumber:
        case kTypeBigEndianNumber: {
            std::optional<std::int32_t> number;
            if (const auto* small = std::get_if<std::int16_t>(&vValue)) {
                // A 16-bit integer is sign-extended: -2 becomes 0xfffffffe and is stored as fe ff
                // ff ff.
                number = *small;
            } else if (const auto* large = std::get_if<std::int32_t>(&vValue)) {
                number = *large;
            }
            if (number) {
                const auto bits = static_cast<std::uint32_t>(*number);
                // Always stored as type 4, low byte first, even when valueType_ is 5: 0x01020304
                // is stored as 04 03 02 01.
                status =
                    key.SetValue(valueKey_, RegistryValue{kTypeNumber,
                                                          {static_cast<std::uint8_t>(bits),
                                                           static_cast<std::uint8_t>(bits >> 8),
                                                           static_cast<std::uint8_t>(bits >> 16),
                                                           static_cast<std::uint8_t>(bits >> 24)}});
            }
            break;
        }
        default:
            // An unknown type counts as invalid data and raises kErrorValueNotWritten below. The
            // key has already been created at that point.
            status = kRegInvalidData;
            break;
    }
    if (status != kRegSuccess) {
        Raise(kErrorValueNotWritten, ValueFailureText());
    }
    // Recorded only after a write that does not raise. A failed write leaves the earlier value,
    // which the next failure message then names.
    lastValue_ = vValue;
}

bool cRegistry::EnumerateValues(std::vector<std::string>& sKeyNames, long& iKeyCount) const {
    sKeyNames.clear();
    // Both outputs are reset first, so a key that does not open yields an empty list and a count
    // of 0 while still returning true.
    iKeyCount = 0;
    RegistryKey key;
    if (key.Open(classKey_, sectionKey_, kKeyQueryValue) == kRegSuccess &&
        key.ValueNames(sKeyNames) == kRegSuccess) {
        // The count mirrors the list size. Entry order is whatever ValueNames gives; in the test,
        // the unnamed default value "" comes first.
        iKeyCount = static_cast<long>(sKeyNames.size());
    }
    return true;
}

bool cRegistry::EnumerateSections(std::vector<std::string>& sSect, long& iSectCount) const {
    sSect.clear();
    iSectCount = 0;
    // Only this method catches exceptions from the key calls and turns them into a numbered error.
    try {
        RegistryKey key;
        if (key.Open(classKey_, sectionKey_, kKeyEnumerateSubKeys) != kRegSuccess) {
            // A key that cannot be opened is not an error here: the outputs stay empty.
            return true;
        }
        if (key.SubKeyNames(sSect) == kRegSuccess) {
            iSectCount = static_cast<long>(sSect.size());
        }
    } catch (const std::exception& failure) {
        // The outputs are cleared again so a partial list never reaches the caller, which gets the
        // error instead.
        sSect.clear();
        iSectCount = 0;
        Raise(kErrorEnumerateSections, failure.what());
    }
    return true;
}

void cRegistry::SetClassValue(const RegVariant& value) {
    // Converted to text once, so both writes store identical text. The callers set valueType_ to
    // string before calling.
    const RegVariant text = VariantText(value);
    const std::string section = sectionKey_;
    // The section is restored also when a write raises, so that the next write starts clean.
    struct Restore {
        std::string& target;
        const std::string& saved;
        ~Restore() { target = saved; }
    } restore{sectionKey_, section};
    classKey_ = kHKeyClassesRoot;
    Value(text);
    // classKey_ is not restored, so after the call the object stays on local machine. The Restore
    // guard puts sectionKey_ back to the section it was given.
    classKey_ = kHKeyLocalMachine;
    sectionKey_ = kClassesPrefix + section;
    Value(text);
}

void cRegistry::CreateEXEAssociation(const std::string& sExePath, const std::string& sClassName,
                                     const std::string& sClassDescription,
                                     const std::string& sAssociation,
                                     const std::string& sOpenMenuText, bool bSupportPrint,
                                     const std::string& sPrintMenuText, bool bSupportNew,
                                     const std::string& sNewMenuText, bool bSupportInstall,
                                     const std::string& sInstallMenuText, long lDefaultIconIndex) {
    // Spaces are trimmed, then the path is quoted where it lacks quotes: "  C:\\Program
    // Files\\App\\app.exe " becomes "\"C:\\Program Files\\App\\app.exe\"". A path that is already
    // quoted is kept as it is.
    std::string exe(Trim(sExePath, " "));
    // The empty check keeps front() and back() off an empty string.
    if (exe.empty() || exe.front() != '"') {
        exe = "\"" + exe;
    }
    if (exe.back() != '"') {
        exe += "\"";
    }

    // The extension key ".abc" gets the class name as its default value. valueType_ is forced to
    // string so the writes store text whatever type the object held before.
    sectionKey_ = "." + sAssociation;
    valueType_ = kTypeString;
    valueKey_.clear();
    SetClassValue(sClassName);

    sectionKey_ = sClassName;
    valueKey_.clear();
    SetClassValue(sClassDescription);

    // text refers to the caller's argument; defaultText is used only when that argument is empty.
    struct Verb {
        bool wanted;
        const char* key;
        const std::string& text;
        std::string defaultText;
        const char* switchText;
    };
    // The open verb is always written. The others follow in the order print, add, new, each only
    // when its flag is set.
    const Verb verbs[] = {
        {true, "\\shell\\open", sOpenMenuText, "&Open", " "},
        {bSupportPrint, "\\shell\\print", sPrintMenuText, "&Print", " /p "},
        {bSupportInstall, "\\shell\\add", sInstallMenuText, "&Install " + sAssociation, " /a "},
        {bSupportNew, "\\shell\\new", sNewMenuText, "&New", " /n "},
    };
    for (const Verb& verb : verbs) {
        if (!verb.wanted) {
            continue;
        }
        sectionKey_ = sClassName + verb.key;
        valueKey_.clear();
        // An empty menu text falls back to the default. An empty install text with association
        // "abc" gives "&Install abc".
        SetClassValue(verb.text.empty() ? verb.defaultText : verb.text);
        sectionKey_ = sClassName + verb.key + "\\command";
        valueKey_.clear();
        // Open gets a single space, as in "\"C:\\app.exe\" \"%1\""; print gives "\"C:\\app.exe\"
        // /p \"%1\"".
        SetClassValue(exe + verb.switchText + kQuotedArgument);
    }

    // A negative index (the default is -1) writes no DefaultIcon key; index 2 gives
    // "\"C:\\app.exe\",2".
    if (lDefaultIconIndex >= 0) {
        sectionKey_ = sClassName + "\\DefaultIcon";
        valueKey_.clear();
        SetClassValue(exe + "," + std::to_string(lDefaultIconIndex));
    }
}

void cRegistry::CreateAdditionalEXEAssociations(const std::string& sClassName,
                                                const std::vector<std::string>& vItems) {
    // This check comes before any lookup or write, so a list whose length is not a multiple of
    // three changes nothing.
    if (vItems.size() % 3 != 0) {
        Raise(kErrorItemsNotInThrees,
              "Invalid parameter list passed to CreateAdditionalEXEAssociations - expected "
              "Name/Text/Command");
    }
    sectionKey_ = sClassName;
    // The class is looked for where the associations are written first, under the classes root,
    // whatever root the object was last used with.
    classKey_ = kHKeyClassesRoot;
    // KeyExists uses the classKey_ and sectionKey_ set just above. An undefined class raises
    // before anything is written.
    if (!KeyExists()) {
        Raise(kErrorClassNotDefined,
              "Error - attempt to create additional associations before class defined.");
    }
    // The size check guarantees that i + 1 and i + 2 are in range.
    for (std::size_t i = 0; i < vItems.size(); i += 3) {
        const std::string& name = vItems[i];
        valueType_ = kTypeString;
        sectionKey_ = sClassName + "\\shell\\" + name;
        valueKey_.clear();
        try {
            // If the classes-root write raises inside SetClassValue, that item's local-machine
            // write is skipped too, but the loop goes on.
            SetClassValue(vItems[i + 1]);
        } catch (const RegistryError&) {
            // A failed item does not stop the others.
        }
        sectionKey_ = sClassName + "\\shell\\" + name + "\\command";
        valueKey_.clear();
        try {
            // The command is stored exactly as given, with no quoting added: "viewer.exe" stays
            // "viewer.exe".
            SetClassValue(vItems[i + 2]);
        } catch (const RegistryError&) {
        }
    }
}

std::uint32_t cRegistry::SwapEndian(std::uint32_t number) {
    // Reverses the byte order: 0x04030201 becomes 0x01020304.
    return ((number & 0x000000FFu) << 24) | ((number & 0x0000FF00u) << 8) |
           ((number & 0x00FF0000u) >> 8) | ((number & 0xFF000000u) >> 24);
}

std::string cRegistry::ExpandEnvStr(const std::string& text) {
    // As Windows expands: %NAME% of a defined variable becomes its value; an undefined one, and a
    // "%" without a partner, stay as they are.
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            const std::size_t next = text.find('%', i);
            const std::size_t end = next == std::string::npos ? text.size() : next;
            out.append(text, i, end - i);
            i = end;
            continue;
        }
        // A "%" is left as literal text when no other "%" follows it, so a trailing "100%"
        // survives.
        const std::size_t close = text.find('%', i + 1);
        if (close == std::string::npos) {
            out.append(text, i, std::string::npos);
            break;
        }
        // With ZANTRIX_TEST_VAR set to "C:\\data", "%zantrix_test_var%\\x;%%;%" becomes
        // "C:\\data\\x;%%;%". "%%" has an empty name, and the final "%" has no partner.
        if (const auto value = Environment(text.substr(i + 1, close - i - 1))) {
            out += *value;
        } else {
            // An undefined reference is copied whole, and scanning resumes after its closing "%",
            // so that "%" never opens a new reference.
            out.append(text, i, close - i + 1);
        }
        i = close + 1;
    }
    return out;
}

}  // namespace zantrix
