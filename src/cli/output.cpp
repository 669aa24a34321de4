/*
 * Every line the CLI prints goes through these functions as UTF-8 bytes written with fwrite.
 * Results go to stdout, and messages go to stderr with the program's name in front. Progress keeps
 * a counter on one stderr line, redraws it after a carriage return and wipes it in end. The
 * counter is shown only when not quiet and stderr is a terminal.
 */
#include "cli/output.h"

#include "core/files/textcodec.h"

#include <QJsonDocument>
#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace Cli {

namespace {

void writeBytes(FILE *stream, const QByteArray &bytes)
{
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

void write(FILE *stream, const QString &line)
{
    // Each call writes one line ending in a line feed, so callers pass text without a final
    // newline.
    writeBytes(stream, line.toUtf8() + '\n');
}

}  // namespace

std::optional<Format> formatOf(const QString &name)
{
    if (name == u"text"_s)
        return Format::Text;
    if (name == u"tsv"_s)
        return Format::Tsv;
    if (name == u"json"_s)
        return Format::Json;
    return std::nullopt;
}

void out(const QString &line)
{
    write(stdout, line);
}

void err(const QString &line)
{
    write(stderr, u"pictora-cli: "_s + line);
}

void errLine(const QString &line)
{
    write(stderr, line);
}

void errMessage(const QString &message)
{
    err(Pictora::Text::withLineFeeds(message));
}

void tsvRow(const QStringList &cells)
{
    // A tab or line break inside a cell would split the row or shift the columns, so each becomes
    // a space: a cell "a\tb" is written as "a b".
    QStringList clean = cells;
    for (QString &cell : clean) {
        for (QChar &c : cell) {
            if (c == u'\t' || c == u'\n' || c == u'\r')
                c = u' ';
        }
    }
    out(clean.join(u'\t'));
}

void json(const QJsonObject &object)
{
    // Indented JSON already ends with a line feed, so the bytes are written as they are, without
    // write's extra line feed.
    writeBytes(stdout, QJsonDocument(object).toJson(QJsonDocument::Indented));
}

Progress::Progress(bool quiet) : m_enabled(!quiet && isatty(fileno(stderr)))
{ }

Progress::~Progress()
{
    end();
}

void Progress::start(int maximum)
{
    // A negative maximum is treated as 0, so the counter never shows a negative total.
    m_maximum = qMax(0, maximum);
    m_position = 0;
    m_shown = -1;
    set(0);
}

void Progress::set(int position)
{
    // Positions are clamped to 0..maximum, and an unchanged value is not redrawn: with maximum 10,
    // set(12) shows 10/10 once, and a repeat draws nothing.
    m_position = qBound(0, position, m_maximum);
    if (!m_enabled || m_position == m_shown)
        return;
    m_shown = m_position;
    const QString text = u"\r%1/%2"_s.arg(m_position).arg(m_maximum);
    // The width leaves out the leading \r: for "\r5/10" it is 4, the number of spaces end writes
    // over it.
    m_width = text.size() - 1;
    writeBytes(stderr, text.toUtf8());
    fflush(stderr);
}

void Progress::end()
{
    // m_shown is -1 before start, after end and whenever nothing was drawn, so a second end, or
    // the destructor after an end, writes nothing.
    if (!m_enabled || m_shown < 0)
        return;
    writeBytes(stderr, (u'\r' + QString(m_width, u' ') + u'\r').toUtf8());
    fflush(stderr);
    m_shown = -1;
}

}  // namespace Cli
