#pragma once

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace Pictora {

struct Catalogue;

// The colours a report line can take, as the window shows them.
namespace ReportColor {
constexpr QRgb Black = 0xff000000;
constexpr QRgb Maroon = 0xff800000;
constexpr QRgb Blue = 0xff0000ff;
constexpr QRgb Red = 0xffff0000;
constexpr QRgb Navy = 0xff000080;
}  // namespace ReportColor

enum class ReportKind { Missing = 0, Owned = 1 };

// What the report window's left panel says.
struct ReportOptions {
    ReportKind kind = ReportKind::Missing;
    bool common = true;
    bool rare = true;
    bool unique = true;
    int style = 0;  // 0..4, the order of ComboBoxOutStyle
    bool autoSelect = true;
    bool paint = true;
    bool tags = false;

    bool rarityChecked(int rarity) const;
};

// One entry of the set list: a set caption, or a disabled separator.
struct ReportSetEntry {
    QString text;
    bool enabled = true;
    bool checked = true;
};

// A stretch of a line in its own colour (the numbers of rare and unique cards in style 0).
struct ReportRun {
    int start = 0;  // within the line
    int length = 0;
    QRgb color = ReportColor::Black;
};

struct ReportLine {
    QString text;
    QRgb color = ReportColor::Black;
    QList<ReportRun> runs;
};

struct ReportResult {
    QList<ReportLine> lines;
    std::array<int, 3> counts{0, 0, 0};  // listed cards by rarity, the whole report

    QStringList texts() const;
};

namespace Report {

// The texts of ComboBoxKind and ComboBoxOutStyle, in index order.
QStringList kindTexts();
QStringList styleTexts();
// The separator entry that follows each group of the card site's own sets.
QString separatorText();
// The set list as start-up fills it: the captions of each database group in panel order, and a
// disabled separator after each group of the card site's own sets; every set checked.
QList<ReportSetEntry> setEntries(const Catalogue &catalogue);

// The forum colour tags the report writes with "Проставить теги цветов форума": the opening tags
// "[color=" + word + "]" for the set titles, rare and unique cards, and the closing tag.
QStringList forumTags();

// "всех недостающих", "обычных и уникальных недостающих", "редких имеющихся", ...
QString kindWords(ReportKind kind, bool common, bool rare, bool unique);
// Rarity of a card name as the report decides it: 0 with "_0_", else 1 with "_1_", else 2.
int rarityOf(const QString &name);

// Builds the report. progress(position) is called after each set entry handled (0..100), so the
// caller can move its bar and let the window breathe.
ReportResult build(const QList<QStringList> &setLists, const QStringList &foundCards,
                   const QList<ReportSetEntry> &entries, const ReportOptions &options,
                   const std::function<void(int)> &progress = {});

}  // namespace Report

}  // namespace Pictora
