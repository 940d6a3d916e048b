// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/peversion/pe_resources.h"

#include <algorithm>
#include <array>
#include <fstream>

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

// A file read through one window of its bytes. The headers, the resource directory and the
// version data each lie close together, while an ifstream drops its buffer at every seek: read
// one by one, each of the reader's small reads would be a system call of its own.
class FileSource final : public ByteSource {
  public:
    explicit FileSource(const std::filesystem::path& file) : in_(file, std::ios::binary) {
        in_.seekg(0, std::ios::end);
        fileSize_ = std::max<std::streamoff>(in_.tellg(), 0);
    }
    bool Open() const { return static_cast<bool>(in_); }
    bool Read(std::uint64_t offset, std::size_t size, std::uint8_t* out) override {
        if (size == 0) {
            return true;
        }
        if (!InWindow(offset, size)) {
            Fill(offset, std::max(size, kWindowSize));
        }
        if (!InWindow(offset, size)) {
            return false;  // the file ends before offset + size
        }
        std::copy_n(window_.begin() + static_cast<std::ptrdiff_t>(offset - windowStart_), size,
                    out);
        return true;
    }

  private:
    // Larger than any version data (at most 0xFFFF bytes), so that it is read in one piece.
    static constexpr std::size_t kWindowSize = 64 * 1024;

    bool InWindow(std::uint64_t offset, std::size_t size) const {
        return offset >= windowStart_ && offset - windowStart_ <= window_.size() &&
               size <= window_.size() - (offset - windowStart_);
    }

    // Reads up to size bytes from offset into the window; fewer, or none, where the file ends.
    void Fill(std::uint64_t offset, std::size_t size) {
        windowStart_ = offset;
        window_.clear();
        if (offset >= fileSize_) {
            return;
        }
        window_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, fileSize_ - offset)));
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(reinterpret_cast<char*>(window_.data()),
                 static_cast<std::streamsize>(window_.size()));
        window_.resize(static_cast<std::size_t>(std::max<std::streamsize>(in_.gcount(), 0)));
    }

    std::ifstream in_;
    std::uint64_t fileSize_ = 0;
    std::vector<std::uint8_t> window_;
    std::uint64_t windowStart_ = 0;
};

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

struct Section {
    std::uint32_t virtualAddress;
    std::uint32_t extent;  // bytes of the section that the file holds
    std::uint32_t rawOffset;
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
        const std::uint64_t peOffset = U32(lfanew.data());
        std::array<std::uint8_t, 4 + kCoffHeaderSize> coff{};
        if (!source_.Read(peOffset, coff.size(), coff.data()) || coff[0] != 'P' || coff[1] != 'E' ||
            coff[2] != 0 || coff[3] != 0) {
            return false;
        }
        const std::uint16_t sectionCount = U16(&coff[4 + 2]);
        const std::uint16_t optionalSize = U16(&coff[4 + 16]);
        const std::uint64_t optionalOffset = peOffset + coff.size();
        std::vector<std::uint8_t> optional(optionalSize);
        if (optionalSize < 2 || !source_.Read(optionalOffset, optional.size(), optional.data())) {
            return false;
        }
        std::size_t countOffset = 0;
        switch (U16(optional.data())) {
            case kMagicPe32:
                countOffset = 92;
                break;
            case kMagicPe32Plus:
                countOffset = 108;
                break;
            default:
                return false;
        }
        const std::size_t directoriesOffset = countOffset + 4;
        const std::size_t resourceEntry = directoriesOffset + 8 * kResourceDirectoryIndex;
        if (resourceEntry + 8 > optional.size() ||
            U32(&optional[countOffset]) <= kResourceDirectoryIndex) {
            return false;
        }
        resourceRva_ = U32(&optional[resourceEntry]);
        if (resourceRva_ == 0 || U32(&optional[resourceEntry + 4]) == 0) {
            return false;
        }
        // One header at a time: a damaged count must not make us allocate for it.
        for (std::size_t i = 0; i < sectionCount; ++i) {
            std::array<std::uint8_t, kSectionHeaderSize> h{};
            if (!source_.Read(optionalOffset + optionalSize + i * kSectionHeaderSize, h.size(),
                              h.data())) {
                return false;
            }
            const std::uint32_t virtualSize = U32(&h[8]);
            const std::uint32_t rawSize = U32(&h[16]);
            sections_.push_back(Section{
                U32(&h[12]), virtualSize ? std::min(virtualSize, rawSize) : rawSize, U32(&h[20])});
        }
        return true;
    }

    // File offset of size bytes at an address of the loaded image, all of them in one section.
    std::optional<std::uint64_t> FileOffset(std::uint64_t rva, std::uint64_t size) const {
        for (const Section& s : sections_) {
            if (rva >= s.virtualAddress && rva - s.virtualAddress <= s.extent &&
                size <= s.extent - (rva - s.virtualAddress)) {
                return std::uint64_t{s.rawOffset} + (rva - s.virtualAddress);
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
        const std::uint64_t rva = std::uint64_t{resourceRva_} + offset;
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
        std::array<std::uint8_t, 16> dataEntry{};
        if (!ReadAt(std::uint64_t{resourceRva_} + language.target, dataEntry.size(),
                    dataEntry.data())) {
            return std::nullopt;
        }
        const std::uint32_t dataRva = U32(&dataEntry[0]);
        const std::uint32_t dataSize = U32(&dataEntry[4]);
        // The whole resource must lie in the file, even the part beyond the root node.
        if (dataSize < 2 || !FileOffset(dataRva, dataSize)) {
            return std::nullopt;
        }
        std::array<std::uint8_t, 2> rootLength{};
        if (!ReadAt(dataRva, rootLength.size(), rootLength.data())) {
            return std::nullopt;
        }
        const std::uint32_t length =
            std::min({dataSize, std::uint32_t{U16(rootLength.data())}, kMaxVersionData});
        std::vector<std::uint8_t> block(length);
        if (length < 2 || !ReadAt(dataRva, block.size(), block.data())) {
            return std::nullopt;
        }
        return block;
    }

    ByteSource& source_;
    std::uint32_t resourceRva_ = 0;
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
