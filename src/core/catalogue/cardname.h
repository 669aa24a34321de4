#pragma once

#include <QString>

namespace Pictora {

// Rarity of a card, read from its file name. The values are stored in files and tables.
enum Rarity : quint8 {
    RarityCommon = 0,
    RarityRare = 1,
    RarityUnique = 2,
    RarityNone = 255,
};

// Bit of a rarity in the rarity filter mask (1 common, 2 rare, 4 unique); 0 for RarityNone.
int rarityBit(quint8 rarity);
// "Обычные", "Редкие", "Уникальные"; empty for RarityNone.
QString rarityName(quint8 rarity);

// 0: empty or a character of neither class; 1: letters only; 2: digits only; 3: both.
int ClassifyToken(const QString &token);
// The card file name grammar T1_T2_T3_T4.EXT on an upper-cased name.
bool IsCardFileName(const QString &name);
// True when the name can only name a file in the card's own folder: it holds no "/" or "\", no
// ":" (a drive or a data stream) and no "..".
bool isPlainCardName(QStringView name);
// First of "_0_", "_1_", "_2_" found anywhere in the text; RarityNone when none is.
quint8 RarityOf(QStringView text);
// The game id: after the last "_", before the first "."; empty when there is no ".".
QString GameIdOf(const QString &name);

// " (33,3%)" for 1 of 3; " (100%)" when owned equals total.
QString PercentText(qint32 owned, qint32 total);

}  // namespace Pictora
