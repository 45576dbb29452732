/*
 * Draws playing cards in a 200 x 290 box and queues jobs that write them as pictures. A face
 * starts as a blank card with corner indices, and the value index then picks number pips, an ace
 * or a framed court panel. The back uses the same blank and the same lattice helper. Both entry
 * points save the cairo state first and restore it on return, while the helpers between them
 * freely change colour, line width and path. Coordinates are fixed units of that box, so callers
 * scale through the transform.
 */
#include "tools/assetgen/cards.h"

#include <cmath>
#include <numbers>
#include <string>

#include "cards/card_vocabulary.h"

namespace assetgen {
namespace {

constexpr double kW = kCardWidth, kH = kCardHeight, kCorner = 16;
// Indexed by value, 0 for "2" up to 12 for "A"; the tests on 8, 9, 10, 11 and 12 below rely on
// this order.
constexpr const char* kIndexText[13] = {"2", "3",  "4", "5", "6", "7", "8",
                                        "9", "10", "J", "Q", "K", "A"};

// Crossing diagonals over a box, `pitch` apart, in the current colour, width and clip.
void StrokeLattice(cairo_t* cr, double x, double y, double w, double h, double pitch) {
    // Starting at -h catches the diagonals that enter through the left side. The lines run at 45
    // degrees and overshoot the box at both sides, so the caller must set a clip first.
    for (double d = -h; d < w + h; d += pitch) {
        cairo_move_to(cr, x + d, y);
        cairo_line_to(cr, x + d + h, y + h);
        cairo_move_to(cr, x + d, y + h);
        cairo_line_to(cr, x + d + h, y);
    }
    cairo_stroke(cr);
}

void CardBlank(cairo_t* cr) {
    RoundedRect(cr, 0.5, 0.5, kW - 1, kH - 1, kCorner);
    SetGradient(cr, Linear(0, 0, 0, kH, {{0, Hex(0xFFFFFF)}, {1, Hex(0xEFEBE2)}}));
    // Keeps the path, so that the border below follows the same outline.
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x9C968C));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The value and a small pip in the top-left corner, and the same turned round bottom-right.
void CornerIndices(cairo_t* cr, const Fonts& fonts, int value, Suit suit) {
    for (int turn = 0; turn < 2; ++turn) {
        SavedState keep(cr);
        // Moving the origin to the far corner and turning by 180 degrees lets the same coordinates
        // serve twice: (24, 31) lands on (176, 259). SavedState undoes the turn after each pass.
        if (turn == 1) {
            cairo_translate(cr, kW, kH);
            cairo_rotate(cr, std::numbers::pi);
        }
        TextStyle index;
        index.face = Face::Bold;
        // Index 8 is "10", the one text with two characters, so it is set smaller.
        index.size = value == 8 ? 29 : 34;
        index.fill = SuitColor(suit);
        DrawText(cr, fonts, index, kIndexText[value], 24, 31);
        DrawPip(cr, suit, 24, 62, 24);
    }
}

struct PipSpot {
    double col, row;  // 0..1 across the pip area
};

// Takes a count of 2 to 10, with 10 handled by the default branch. Columns are left, middle and
// right, and row 0 is the top. Seven has a middle pip in its upper half alone, so it is not
// symmetric.
std::vector<PipSpot> PipLayout(int count) {
    constexpr double L = 0, M = 0.5, R = 1;
    switch (count) {
        case 2:
            return {{M, 0}, {M, 1}};
        case 3:
            return {{M, 0}, {M, 0.5}, {M, 1}};
        case 4:
            return {{L, 0}, {R, 0}, {L, 1}, {R, 1}};
        case 5:
            return {{L, 0}, {R, 0}, {M, 0.5}, {L, 1}, {R, 1}};
        case 6:
            return {{L, 0}, {R, 0}, {L, 0.5}, {R, 0.5}, {L, 1}, {R, 1}};
        case 7:
            return {{L, 0}, {R, 0}, {M, 0.25}, {L, 0.5}, {R, 0.5}, {L, 1}, {R, 1}};
        case 8:
            return {{L, 0}, {R, 0}, {M, 0.25}, {L, 0.5}, {R, 0.5}, {M, 0.75}, {L, 1}, {R, 1}};
        case 9:
            return {{L, 0},       {R, 0},       {L, 1.0 / 3}, {R, 1.0 / 3}, {M, 0.5},
                    {L, 2.0 / 3}, {R, 2.0 / 3}, {L, 1},       {R, 1}};
        default:
            return {{L, 0},       {R, 0},       {M, 1.0 / 6}, {L, 1.0 / 3}, {R, 1.0 / 3},
                    {L, 2.0 / 3}, {R, 2.0 / 3}, {M, 5.0 / 6}, {L, 1},       {R, 1}};
    }
}

void NumberPips(cairo_t* cr, int count, Suit suit) {
    // Nine and ten place their side columns in four rows, 50 units apart instead of 75, so the
    // pips shrink from 39 to 33 and the columns move outwards a little.
    const bool crowded = count >= 9;
    const double x0 = crowded ? 62 : 66, x1 = kW - x0, y0 = 70, y1 = 220;
    const double pip = crowded ? 33 : 39;
    for (const PipSpot& spot : PipLayout(count)) {
        // For seven, the spot (0.5, 0.25) becomes x = 66 + 68 * 0.5 = 100 and y = 70 + 150 * 0.25
        // = 107.5.
        const double x = x0 + (x1 - x0) * spot.col, y = y0 + (y1 - y0) * spot.row;
        DrawPip(cr, suit, x, y, pip, spot.row > 0.5);
    }
}

void AcePip(cairo_t* cr, Suit suit) {
    const double cx = kW / 2, cy = kH / 2;
    SetGradient(
        cr, Radial(cx, cy, 10, cx, cy, 78,
                   {{0, WithAlpha(SuitColor(suit), 0.14)}, {1, WithAlpha(SuitColor(suit), 0)}}));
    Circle(cr, cx, cy, 78);
    cairo_fill(cr);
    DrawPip(cr, suit, cx, cy, suit == Suit::Spades ? 120 : 108);
    if (suit == Suit::Spades) {  // the traditional ornate ace
        SavedState keep(cr);
        // Uses the centre and size of the pip just drawn, so that the gold line follows its edge;
        // change the 120 in both places.
        SuitPath(cr, suit, cx, cy, 120);
        SetGold(cr, cy - 60, cy + 60);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        StarPath(cr, cx, cy + 6, 13, 5.5, 5);
        SetGold(cr, cy - 8, cy + 20);
        cairo_fill(cr);
    }
}

// `points` counts the valleys, so there is one more tip than that: 3 gives four tips. The crown is
// centred on (cx, cy) and is 0.55 times as high as it is wide, without the band.
void Crown(cairo_t* cr, double cx, double cy, double width, int points, Suit suit) {
    const double h = width * 0.55, left = cx - width / 2, base = cy + h / 2;
    cairo_move_to(cr, left, base);
    // Even steps are tips and odd steps are valleys. With 3 points there are seven vertices,
    // beginning and ending on a tip above the base corners.
    for (int i = 0; i <= points * 2; ++i) {
        const double x = left + width * i / (points * 2.0);
        const double y = i % 2 == 0 ? cy - h / 2 : cy + h * 0.05;
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, left + width, base);
    cairo_close_path(cr);
    SetGold(cr, cy - h / 2, base);
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x6B4500));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    RoundedRect(cr, left - 2, base - 5, width + 4, 9, 3);
    SetGold(cr, base - 5, base + 4);
    cairo_fill_preserve(cr);
    // The source is still the gold set for the band, so its outline is gold and not the brown used
    // above.
    cairo_stroke(cr);
    // One ball for each tip, hence <=. The stones in the next loop are one fewer, each placed
    // below a valley by the 0.5.
    for (int i = 0; i <= points; ++i) {
        Circle(cr, left + width * i / points, cy - h / 2, 3.6);
        SetColor(cr, Hex(0xFFF1B8));
        cairo_fill(cr);
    }
    for (int i = 0; i < points; ++i) {
        Circle(cr, left + width * (i + 0.5) / points, base - 0.5, 2.8);
        SetColor(cr, Lighter(SuitColor(suit), 0.15));
        cairo_fill(cr);
    }
}

// The panel spans 46 to 154 across and 44 to 246 down, centred on the card. Crown, letter and pip
// share its middle axis, at y = 78, 152 and 216.
void CourtPanel(cairo_t* cr, const Fonts& fonts, int value, Suit suit) {
    constexpr double x = 46, y = 44, w = 108, h = 202;
    RoundedRect(cr, x, y, w, h, 9);
    SetGradient(
        cr, Linear(0, y, 0, y + h, {{0, Hex(0xFFF8E1)}, {0.5, Hex(0xF6E3A6)}, {1, Hex(0xE9C96A)}}));
    cairo_fill(cr);
    {  // faint diamond lattice in the suit's colour
        SavedState keep(cr);
        // The fill above consumed the outline, so it is traced again for the clip. The gold frame
        // comes after the lattice and covers its cut ends.
        RoundedRect(cr, x, y, w, h, 9);
        cairo_clip(cr);
        SetColor(cr, WithAlpha(SuitColor(suit), 0.08));
        cairo_set_line_width(cr, 1.2);
        StrokeLattice(cr, x, y, w, h, 14);
    }
    RoundedRect(cr, x, y, w, h, 9);
    SetGold(cr, y, y + h);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    RoundedRect(cr, x + 5, y + 5, w - 10, h - 10, 6);
    SetColor(cr, WithAlpha(SuitColor(suit), 0.55));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);

    const double cx = x + w / 2;
    const int points = value == 11 ? 3 : value == 10 ? 5 : 2;  // king, queen, jack
    Crown(cr, cx, y + 34, value == 9 ? 44 : 58, points, suit);
    TextStyle letter;
    letter.face = Face::SerifBold;
    letter.size = 92;
    letter.fill = SuitColor(suit);
    letter.outline = Hex(0xB8860B);
    letter.outlineWidth = 1.6;
    letter.shadow = 2;
    DrawText(cr, fonts, letter, kIndexText[value], cx, y + 108);
    DrawPip(cr, suit, cx, y + 172, 38);
}

}  // namespace

// valueIndex must be 0 to 12, since it indexes the text table directly. The ace is tested first
// because 12 would also pass the >= 9 test; 0 to 8 become 2 to 10 pips.
void DrawCardFace(cairo_t* cr, const Fonts& fonts, int valueIndex, Suit suit) {
    SavedState keep(cr);
    CardBlank(cr);
    CornerIndices(cr, fonts, valueIndex, suit);
    if (valueIndex == 12) {
        AcePip(cr, suit);
    } else if (valueIndex >= 9) {
        CourtPanel(cr, fonts, valueIndex, suit);
    } else {
        NumberPips(cr, valueIndex + 2, suit);
    }
}

void DrawCardBack(cairo_t* cr) {
    SavedState keep(cr);
    CardBlank(cr);
    constexpr double m = 10, x = m, y = m, w = kW - 2 * m, h = kH - 2 * m;
    RoundedRect(cr, x, y, w, h, 9);
    SetGradient(cr, Radial(kW / 2, kH / 2, 10, kW / 2, kH / 2, kH * 0.6,
                           {{0, Hex(0xC4192B)}, {0.6, Hex(0x8E0D1B)}, {1, Hex(0x54040D)}}));
    cairo_fill(cr);
    {
        // Limits the clip to the pattern, so the frame and medallion below are drawn without it.
        SavedState clip(cr);
        RoundedRect(cr, x, y, w, h, 9);
        cairo_clip(cr);
        SetColor(cr, Hex(0xFFD36B, 0.28));
        cairo_set_line_width(cr, 1.4);
        StrokeLattice(cr, x, y, w, h, 16);
        for (double gy = y; gy <= y + h; gy += 16) {  // dots on the lattice crossings
            for (double gx = x + std::fmod(gy - y, 32.0) / 2; gx <= x + w; gx += 16) {
                Circle(cr, gx, gy, 1.6);
            }
        }
        SetColor(cr, Hex(0xFFE9A8, 0.45));
        cairo_fill(cr);
    }
    RoundedRect(cr, x + 6, y + 6, w - 12, h - 12, 6);
    SetGold(cr, y, y + h);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);

    // The medallion in the middle.
    const double cx = kW / 2, cy = kH / 2;
    // The scale turns a unit circle into an ellipse of radii 48 and 62. Restoring before the fill
    // keeps the shape, as cairo transforms points when they are added, while the gradient is set
    // in card units.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 48, 62);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    SetGold(cr, cy - 62, cy + 62);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Six units smaller in both radii, which leaves the gold below visible as a rim.
    cairo_scale(cr, 42, 56);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    SetGradient(cr, Radial(cx, cy - 20, 4, cx, cy, 60, {{0, Hex(0x9E1422)}, {1, Hex(0x3E020A)}}));
    cairo_fill(cr);
    StarPath(cr, cx, cy + 3, 32, 13, 5);
    SetGold(cr, cy - 30, cy + 30);
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x5A3400));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void AddCardJobs(JobList& jobs) {
    // One job writes a whole suit, so its name is the suit's and not that of a picture. The cast
    // to Suit needs cards::kSuits to list the suits in the order of the enum, and kValues must
    // likewise match kIndexText.
    for (int s = 0; s < static_cast<int>(cards::kSuits.size()); ++s) {
        jobs.push_back({"Images/Cards/" + std::string(cards::kSuits[static_cast<std::size_t>(s)]),
                        [s](const Fonts& fonts, AssetWriter& out) {
                            for (int v = 0; v < static_cast<int>(cards::kValues.size()); ++v) {
                                Image card(kCardWidth, kCardHeight);
                                {
                                    // The canvas is closed before the image is handed to the
                                    // writer.
                                    Canvas cr(card);
                                    DrawCardFace(cr, fonts, v, static_cast<Suit>(s));
                                }
                                out.Picture(cards::PicturePath(cards::CardName(v, s)), card);
                            }
                        }});
    }
    jobs.push_back({std::string(cards::kBackPicture), [](const Fonts&, AssetWriter& out) {
                        Image card(kCardWidth, kCardHeight);
                        {
                            Canvas cr(card);
                            DrawCardBack(cr);
                        }
                        out.Picture(cards::kBackPicture, card);
                    }});
}

}  // namespace assetgen
