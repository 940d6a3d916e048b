#include "platform/peversion/pe_resources.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>

namespace zantrix {

namespace {

// Layout constants of the PE/COFF format (Microsoft PE format documentation).
constexpr std::uint32_t kDosLfanewOffset = 0x3C;
constexpr std::uint32_t kCoffHeaderSize = 20;
constexpr std::uint16_t kMagicPe32 = 0x10B;
constexpr std::uint16_t kMagicPe32Plus = 0x20B;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::uint32_t kSectionHeaderSize = 40;
constexpr std::uint32_t kResourceTypeVersion = 16;  // RT_VERSION
constexpr std::uint32_t kVersionResourceName = 1;   // VS_VERSION_INFO
constexpr std::uint32_t kHighBit = 0x80000000u;
// The root node's length is a 16-bit field, so version data never exceeds this.
constexpr std::uint32_t kMaxVersionData = 0xFFFF;

// Random access to the bytes of an image, wherever they are kept.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Copies size bytes from offset; false if any of them lies outside the source.
    virtual bool Read(std::uint64_t offset, std::size_t size, std::uint8_t* out) = 0;
};

class SpanSource final : public ByteSource {
  public:
    explicit SpanSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool Read(std::uint64_t offset, std::size_t size, std::uint8_t* out) override {
        if (offset > bytes_.size() || size > bytes_.size() - offset) {
            return false;
        }
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), size, out);
        return true;
    }

  private:
    std::span<const std::uint8_t> bytes_;
};

class FileSource final : public ByteSource {
  public:
    explicit FileSource(const std::filesystem::path& file) : in_(file, std::ios::binary) {}
    bool Open() const { return static_cast<bool>(in_); }
    bool Read(std::uint64_t offset, std::size_t size, std::uint8_t* out) override {
        if (offset > static_cast<std::uint64_t>(std::numeric_limits<std::streamoff>::max())) {
            return false;
        }
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(size));
        return in_.gcount() == static_cast<std::streamsize>(size);
    }

  private:
    std::ifstream in_;
};

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

struct Section {
    std::uint32_t virtual_address;
    std::uint32_t extent;  // bytes of the section that the file holds
    std::uint32_t raw_offset;
};

struct DirectoryEntry {
    std::uint32_t name;
    std::uint32_t target;
};

class ImageReader {
  public:
    explicit ImageReader(ByteSource& source) : source_(source) {}

    std::optional<std::vector<std::uint8_t>> VersionResource() {
        if (!ReadHeaders()) {
            return std::nullopt;
        }
        const auto types = Directory(0);
        if (!types) {
            return std::nullopt;
        }
        const auto names = Subdirectory(*types, kResourceTypeVersion);
        if (!names) {
            return std::nullopt;
        }
        const auto languages = Subdirectory(*names, kVersionResourceName);
        if (!languages || languages->empty()) {
            return std::nullopt;
        }
        return VersionData(ChooseLanguage(*languages));
    }

  private:
    bool ReadHeaders() {
        std::array<std::uint8_t, 4> lfanew{};
        std::array<std::uint8_t, 2> mz{};
        if (!source_.Read(0, 2, mz.data()) || mz[0] != 'M' || mz[1] != 'Z' ||
            !source_.Read(kDosLfanewOffset, 4, lfanew.data())) {
            return false;
        }
        const std::uint64_t pe_offset = U32(lfanew.data());
        std::array<std::uint8_t, 4 + kCoffHeaderSize> coff{};
        if (!source_.Read(pe_offset, coff.size(), coff.data()) || coff[0] != 'P' ||
            coff[1] != 'E' || coff[2] != 0 || coff[3] != 0) {
            return false;
        }
        const std::uint16_t section_count = U16(&coff[4 + 2]);
        const std::uint16_t optional_size = U16(&coff[4 + 16]);
        const std::uint64_t optional_offset = pe_offset + coff.size();
        std::vector<std::uint8_t> optional(optional_size);
        if (optional_size < 2 || !source_.Read(optional_offset, optional.size(), optional.data())) {
            return false;
        }
        std::size_t count_offset = 0;
        switch (U16(optional.data())) {
            case kMagicPe32:
                count_offset = 92;
                break;
            case kMagicPe32Plus:
                count_offset = 108;
                break;
            default:
                return false;
        }
        const std::size_t directories_offset = count_offset + 4;
        const std::size_t resource_entry = directories_offset + 8 * kResourceDirectoryIndex;
        if (resource_entry + 8 > optional.size() ||
            U32(&optional[count_offset]) <= kResourceDirectoryIndex) {
            return false;
        }
        resource_rva_ = U32(&optional[resource_entry]);
        if (resource_rva_ == 0 || U32(&optional[resource_entry + 4]) == 0) {
            return false;
        }
        // One header at a time: a damaged count must not make us allocate for it.
        for (std::size_t i = 0; i < section_count; ++i) {
            std::array<std::uint8_t, kSectionHeaderSize> h{};
            if (!source_.Read(optional_offset + optional_size + i * kSectionHeaderSize, h.size(),
                              h.data())) {
                return false;
            }
            const std::uint32_t virtual_size = U32(&h[8]);
            const std::uint32_t raw_size = U32(&h[16]);
            sections_.push_back(Section{U32(&h[12]),
                                        virtual_size ? std::min(virtual_size, raw_size) : raw_size,
                                        U32(&h[20])});
        }
        return true;
    }

    // File offset of size bytes at an address of the loaded image, all of them in one section.
    std::optional<std::uint64_t> FileOffset(std::uint64_t rva, std::uint64_t size) const {
        for (const Section& s : sections_) {
            if (rva >= s.virtual_address && rva - s.virtual_address <= s.extent &&
                size <= s.extent - (rva - s.virtual_address)) {
                return std::uint64_t{s.raw_offset} + (rva - s.virtual_address);
            }
        }
        return std::nullopt;
    }

    bool ReadAt(std::uint64_t rva, std::size_t size, std::uint8_t* out) {
        const auto offset = FileOffset(rva, size);
        return offset && source_.Read(*offset, size, out);
    }

    // The entries of the resource directory at an offset from the start of the resource data.
    std::optional<std::vector<DirectoryEntry>> Directory(std::uint32_t offset) {
        const std::uint64_t rva = std::uint64_t{resource_rva_} + offset;
        std::array<std::uint8_t, 16> header{};
        if (!ReadAt(rva, header.size(), header.data())) {
            return std::nullopt;
        }
        const std::size_t count = std::size_t{U16(&header[12])} + U16(&header[14]);
        std::vector<DirectoryEntry> entries;
        for (std::size_t i = 0; i < count; ++i) {
            std::array<std::uint8_t, 8> raw{};
            if (!ReadAt(rva + header.size() + i * raw.size(), raw.size(), raw.data())) {
                return std::nullopt;
            }
            entries.push_back(DirectoryEntry{U32(&raw[0]), U32(&raw[4])});
        }
        return entries;
    }

    // The subdirectory that the entry with a numeric name leads to.
    std::optional<std::vector<DirectoryEntry>> Subdirectory(
        const std::vector<DirectoryEntry>& entries, std::uint32_t id) {
        for (const DirectoryEntry& e : entries) {
            if (e.name == id) {
                if (!(e.target & kHighBit)) {
                    return std::nullopt;
                }
                return Directory(e.target & ~kHighBit);
            }
        }
        return std::nullopt;
    }

    static DirectoryEntry ChooseLanguage(const std::vector<DirectoryEntry>& languages) {
        for (std::uint32_t wanted : {0x0000u, 0x0409u}) {
            for (const DirectoryEntry& e : languages) {
                if (e.name == wanted) {
                    return e;
                }
            }
        }
        return languages.front();
    }

    std::optional<std::vector<std::uint8_t>> VersionData(const DirectoryEntry& language) {
        if (language.target & kHighBit) {
            return std::nullopt;
        }
        std::array<std::uint8_t, 16> data_entry{};
        if (!ReadAt(std::uint64_t{resource_rva_} + language.target, data_entry.size(),
                    data_entry.data())) {
            return std::nullopt;
        }
        const std::uint32_t data_rva = U32(&data_entry[0]);
        const std::uint32_t data_size = U32(&data_entry[4]);
        // The whole resource must lie in the file, even the part beyond the root node.
        if (data_size < 2 || !FileOffset(data_rva, data_size)) {
            return std::nullopt;
        }
        std::array<std::uint8_t, 2> root_length{};
        if (!ReadAt(data_rva, root_length.size(), root_length.data())) {
            return std::nullopt;
        }
        const std::uint32_t length =
            std::min({data_size, std::uint32_t{U16(root_length.data())}, kMaxVersionData});
        std::vector<std::uint8_t> block(length);
        if (length < 2 || !ReadAt(data_rva, block.size(), block.data())) {
            return std::nullopt;
        }
        return block;
    }

    ByteSource& source_;
    std::uint32_t resource_rva_ = 0;
    std::vector<Section> sections_;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadVersionResource(std::span<const std::uint8_t> image) {
    SpanSource source(image);
    return ImageReader(source).VersionResource();
}

std::optional<std::vector<std::uint8_t>> ReadVersionResource(const std::filesystem::path& file) {
    FileSource source(file);
    if (!source.Open()) {
        return std::nullopt;
    }
    return ImageReader(source).VersionResource();
}

}  // namespace zantrix
