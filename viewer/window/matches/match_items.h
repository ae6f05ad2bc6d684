// The texts of the list's items, made when the list asks for them: from the
// file, in the main view's format and code, one line each. Text shows the
// hit's line from its start, not wrapped, its first kItemColumns columns
// (tabs as the layout expands them, Unicode codes as their characters);
// Hex Dump and Raw Text show the row that holds the hit's first byte, the
// rows counted from the start of the file. The texts of the items last asked
// for are kept, so that painting and scrolling read the file only for items
// not shown before.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "viewer/engine/engine.h"
#include "viewer/search/query/query.h"

constexpr std::int32_t kItemColumns = 240;
// What a list view draws of an item's text, its NUL included.
constexpr int kItemTextUnits = 260;

// How the items are laid out for a given layout of the main view.
struct ItemLayout {
    Layout main;               // the main view's, which the items follow
    std::int32_t labelDigits;  // Hex Dump: the digits of its labels (they grow with the file)
    Layout layout;             // the items' own
    FileOffset rowBytes;       // Hex Dump and Raw Text: bytes a row shows; 0 for Text
    bool unicodeText;          // Text in a Unicode code: its text is UTF-8
};

class MatchItems {
public:
    MatchItems();
    MatchItems(const MatchItems&) = delete;
    MatchItems& operator=(const MatchItems&) = delete;

    // Items from now on follow the main view's `main` layout of a file of
    // `fileLength` bytes; the texts kept go.
    void SetLayout(const Layout& main, FileOffset fileLength);
    // Whether they follow it already (a quick look: no layout is made).
    bool Follows(const Layout& main, FileOffset fileLength) const;
    // The texts kept go (a new list).
    void Forget();

    // Item `index` for `hit` of `file`: "12: text", NUL-terminated, at most
    // kItemTextUnits units; valid until the next call.
    const wchar_t* Text(std::int64_t index, const QueryLineHit& hit, const ViewedFile* file);

private:
    static constexpr int kSlots = 512;  // more than a screen of items
    struct Slot {
        std::int64_t index = -1;
        std::wstring text;
    };
    void Make(const QueryLineHit& hit, const ViewedFile* file, std::wstring* out);

    ItemLayout layout_{};
    std::unique_ptr<Slot[]> slots_;
    std::unique_ptr<unsigned char[]> bytes_;
    std::unique_ptr<unsigned char[]> text_;
};
