/*
 * Writes report lines as plain or rich text and reads a partner's text file. toRtf escapes each
 * line's text and switches colours through a colour table it grows as colours turn up, then wraps
 * the body in the header, font table and colour table; saveRtf writes that document, while
 * saveText and openText hand over to the text helpers.
 */
#include "core/report/reportfiles.h"

#include "core/files/partnertext.h"
#include "core/files/savefailure.h"
#include "core/files/textcodec.h"

using namespace Qt::Literals::StringLiterals;

namespace Pictora::Report {

namespace {

void appendEscaped(QByteArray &rtf, QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Backslash and braces are RTF control characters, so each gets a backslash in front.
        if (u == u'\\' || u == u'{' || u == u'}') {
            rtf += '\\';
            rtf += char(u);
        } else if (u == u'\t') {
            rtf += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            rtf += char(u);
        } else if (u < 0x20) {
            rtf += ' ';
        } else {
            // A signed 16-bit number, then the one character a reader without Unicode shows.
            rtf += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
}

}  // namespace

QByteArray toRtf(const QList<ReportLine> &lines)
{
    QList<QRgb> colors{ReportColor::Black};
    // Colours enter the table in order of first use, with black always first, so the indexes hold
    // for this one call; line colours and run colours share the table.
    auto colorIndex = [&colors](QRgb color) {
        qsizetype at = colors.indexOf(color);
        if (at < 0) {
            colors.append(color);
            at = colors.size() - 1;
        }
        return int(at) + 1;  // entry 0 of the table is the reader's default colour
    };
    QByteArray body;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ReportLine &line = lines.at(i);
        const int base = colorIndex(line.color);
        body += "\\cf" + QByteArray::number(base) + ' ';
        int at = 0;
        for (const ReportRun &run : line.runs) {
            // Runs are clamped to the text and to the end of the run before, so none repeats or
            // overruns text. Example: a 10-character line with runs (2,3) and (4,10) gives 2..5,
            // then 5..10.
            const int start = std::clamp(run.start, at, int(line.text.size()));
            const int end = std::clamp(run.start + run.length, start, int(line.text.size()));
            appendEscaped(body, QStringView(line.text).mid(at, start - at));
            body += "\\cf" + QByteArray::number(colorIndex(run.color)) + ' ';
            appendEscaped(body, QStringView(line.text).mid(start, end - start));
            // After each run the line's own colour is restored.
            body += "\\cf" + QByteArray::number(base) + ' ';
            at = end;
        }
        appendEscaped(body, QStringView(line.text).mid(at));
        // Every line but the last ends with a paragraph break.
        body += i + 1 < lines.size() ? "\\par\r\n" : "\r\n";
    }
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1"
                     "{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset204 Courier New;}}\r\n{\\colortbl ;";
    for (const QRgb color : std::as_const(colors))
        rtf += "\\red" + QByteArray::number(qRed(color)) + "\\green" + QByteArray::number(qGreen(color)) + "\\blue"
            + QByteArray::number(qBlue(color)) + ';';
    rtf += "}\r\n\\pard\\f0\\fs20 ";
    rtf += body;
    rtf += "}\r\n";
    return rtf;
}

bool saveText(const QString &path, const QStringList &lines, QString *error)
{
    return Text::writeLines(path, lines, error);
}

bool saveRtf(const QString &path, const QList<ReportLine> &lines, QString *error)
{
    return saveFile(path, toRtf(lines), error);
}

QStringList openText(const QString &path, bool *ok)
{
    return Text::readLinesAnyEncoding(path, ok);
}

}  // namespace Pictora::Report
