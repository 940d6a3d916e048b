// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zantrix {

// A reader for the rich text (RTF) that the reports and the legal notice use: groups, \rtf1,
// \plain, \fsN, \b, \i, \ul (and their 0 forms, \ulnone), \cfN, \highlightN, the colour table,
// \pard, \ql, \qr, \qc, \qj, \par, \line, \tab, \'hh (code page 1252), \uN with \ucN, the escaped
// \\, \{ and \}, and a few named characters. Font tables, style sheets, pictures and every other
// destination, and any destination marked with \*, are skipped with their groups; other unknown
// control words are ignored. Bytes beyond ASCII in the text are read as UTF-8 where they form it,
// otherwise as code page 1252. Any bytes at all give a document: damaged input is read as far as
// it makes sense, never rejected.

struct RtfColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const RtfColor&, const RtfColor&) = default;
};

enum class RtfAlignment { Left, Right, Center, Justify };

// A run of text in one format. Line breaks (\line) are '\n' in the text, tabs '\t'.
struct RtfRun {
    std::string text;  // UTF-8
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int fontSize = 24;                  // half-points; RTF's default is 12 pt
    std::optional<RtfColor> color;      // nothing: the view's own text colour
    std::optional<RtfColor> highlight;  // nothing: no background
    friend bool operator==(const RtfRun&, const RtfRun&) = default;
};

struct RtfParagraph {
    RtfAlignment alignment = RtfAlignment::Left;
    std::vector<RtfRun> runs;
    friend bool operator==(const RtfParagraph&, const RtfParagraph&) = default;
};

// Reads a document that may arrive in pieces. A control word cut by the end of a piece waits
// for the next one, so the pieces may be cut anywhere. The reader is a small value that can be
// copied at any point and read on from there: the paragraphs it has handed out are not part of it.
class RtfReader {
  public:
    void Feed(std::string_view bytes);

    // The end of the document: reads what was waiting for more.
    void Finish();

    // The paragraphs closed by \par since the last call, in order.
    std::vector<RtfParagraph> TakeParagraphs();

    // The paragraph being read: after Finish, the document's last paragraph, the one no \par
    // closes (often empty).
    const RtfParagraph& OpenParagraph() const { return open_; }

  private:
    enum class Destination : std::uint8_t { Text, ColorTable, Skip };

    struct Group {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        int fontSize = 24;
        int color = 0;
        int highlight = 0;
        RtfAlignment alignment = RtfAlignment::Left;
        int unicodeSkip = 1;
        Destination destination = Destination::Text;
    };

    void Parse(bool final);
    // Reads the control word or symbol at pos_; false if it needs more bytes than there are.
    bool ControlAt(bool final);
    void ControlWord(std::string_view word, std::optional<int> parameter);
    void ControlSymbol(char symbol);
    void Character(char32_t code);
    void ByteCharacter(std::uint8_t byte);
    void EndParagraph();
    void ResetCharacterFormat();
    Group& Top() { return groups_.back(); }

    std::string pending_;                                // bytes not read yet
    std::size_t pos_ = 0;                                // read position in pending_
    std::vector<Group> groups_ = std::vector<Group>(1);  // the document level, never popped
    std::vector<std::optional<RtfColor>> colors_;
    RtfColor colorEntry_;
    bool colorEntrySet_ = false;
    bool ignorable_ = false;        // \* seen: the next control word opens a skipped group
    std::uint64_t binaryLeft_ = 0;  // bytes of \binN data still to skip
    int fallbackLeft_ = 0;          // characters after \uN still to skip
    char16_t highSurrogate_ = 0;
    RtfParagraph open_;
    std::vector<RtfParagraph> closed_;
};

// The whole document at once: every paragraph, the last one being the one no \par closes.
std::vector<RtfParagraph> ReadRtf(std::string_view rtf);

}  // namespace zantrix
