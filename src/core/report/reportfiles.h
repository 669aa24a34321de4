#pragma once

#include "core/report/reportbuilder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Pictora::Report {

// A rich text document of the lines with their colours and runs: Windows-1251 as its code page,
// every character outside ASCII written as a Unicode escape so any reader gets it right.
QByteArray toRtf(const QList<ReportLine> &lines);

// "Сохранить" with the first file type: the lines in Windows-1251, each ended by CR LF.
bool saveText(const QString &path, const QStringList &lines, QString *error = nullptr);
// "Сохранить" with the second file type.
bool saveRtf(const QString &path, const QList<ReportLine> &lines, QString *error = nullptr);
// "Открыть": the lines of a text file a partner may have sent, in UTF-8 (with or without a
// byte-order mark) or Windows-1251 (Text::decodeGuess); ok false when it cannot be read.
QStringList openText(const QString &path, bool *ok = nullptr);

}  // namespace Pictora::Report
