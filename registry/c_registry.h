// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "registry/reg_variant.h"
#include "registry/registry_error.h"

namespace zantrix {

// A general registry object: reads, writes, deletes and enumerates keys and values below a root
// key and registers file-type associations for an executable. Callers set ClassKey (a predefined
// root key handle) and SectionKey (the key's path below it), and ValueKey (the value's name, empty
// for the key's default value) where a value is meant. Failures of the writing and deleting
// members raise RegistryError with the numbers below; reads never raise for a missing key or
// value. Every member that opens a key closes it again before it returns, also when it raises.
class cRegistry {
  public:
    // Error numbers, as signed 32-bit values.
    static constexpr std::int32_t kErrorKeyNotOpened = 26001;             // 0x00006591
    static constexpr std::int32_t kErrorValueNotWritten = -2147194455;    // 0x800469A9
    static constexpr std::int32_t kErrorEnumerateSections = -2147194454;  // 0x800469AA
    static constexpr std::int32_t kErrorItemsNotInThrees = -2147194452;   // 0x800469AC
    static constexpr std::int32_t kErrorClassNotDefined = -2147194451;    // 0x800469AD

    // Whether SectionKey can be opened under ClassKey.
    bool KeyExists() const;
    // Creates (or opens) SectionKey; true, or raises 26001.
    bool CreateKey();
    // Deletes SectionKey, which must have no sub-keys; true, or raises 26001.
    bool DeleteKey();
    // Deletes the value ValueKey of SectionKey; true, or raises 26001.
    bool DeleteValue();

    // Reads ValueKey: a string or multi-string as text (a multi-string keeps its inner NUL
    // separators), an expandable string with environment references expanded, a 32-bit number
    // (a big-endian one with its bytes reversed), any other type as a byte array. A value that
    // cannot be read gives Default and leaves ValueType as it was; otherwise ValueType becomes
    // the type found.
    RegVariant Value();
    // Writes ValueKey by ValueType: 1 or 2 as text (as an expandable string when it holds a "%"
    // and another "%" at least two characters further on, else as a string), 3 a byte array,
    // 4 or 5 a 16- or 32-bit integer as a little-endian 32-bit number (other values are not
    // written and count as success); any other type raises.
    void Value(const RegVariant& vValue);

    // The names of the key's values and of its sub-keys (entry i holds the i+1-th name); always
    // true, with no entries when the key does not open.
    bool EnumerateValues(std::vector<std::string>& sKeyNames, long& iKeyCount) const;
    bool EnumerateSections(std::vector<std::string>& sSect, long& iSectCount) const;

    // Registers the extension sAssociation for the class sClassName and its verbs under both the
    // classes root and the local machine's SOFTWARE\Classes.
    void CreateEXEAssociation(const std::string& sExePath, const std::string& sClassName,
                              const std::string& sClassDescription, const std::string& sAssociation,
                              const std::string& sOpenMenuText = "&Open",
                              bool bSupportPrint = false,
                              const std::string& sPrintMenuText = "&Print",
                              bool bSupportNew = false, const std::string& sNewMenuText = "&New",
                              bool bSupportInstall = false,
                              const std::string& sInstallMenuText = "",
                              long lDefaultIconIndex = -1);
    // Adds verbs to a registered class; vItems holds (verb name, menu text, command) triples.
    void CreateAdditionalEXEAssociations(const std::string& sClassName,
                                         const std::vector<std::string>& vItems);

    std::uint32_t ValueType() const { return valueType_; }
    void ValueType(std::uint32_t eValueType) { valueType_ = eValueType; }
    std::uint32_t ClassKey() const { return classKey_; }
    void ClassKey(std::uint32_t eKey) { classKey_ = eKey; }
    const std::string& SectionKey() const { return sectionKey_; }
    void SectionKey(const std::string& sSectionKey) { sectionKey_ = sSectionKey; }
    const std::string& ValueKey() const { return valueKey_; }
    void ValueKey(const std::string& sValueKey) { valueKey_ = sValueKey; }
    const RegVariant& Default() const { return default_; }
    void Default(const RegVariant& vDefault) { default_ = vDefault; }

  private:
    void SetClassValue(const RegVariant& value);
    static std::uint32_t SwapEndian(std::uint32_t number);
    static std::string ExpandEnvStr(const std::string& text);

    [[noreturn]] static void Raise(std::int32_t number, const std::string& description);
    std::string ClassKeyText() const;
    std::string ValueFailureText() const;

    std::uint32_t classKey_ = 0;
    std::string sectionKey_;
    std::string valueKey_;
    RegVariant lastValue_;
    RegVariant default_;
    std::uint32_t valueType_ = 0;
};

}  // namespace zantrix
