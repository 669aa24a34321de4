#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

// What pictora-cli writes: lines in UTF-8 on stdout, errors on stderr, and the progress of long
// commands on a terminal.
namespace Cli {

// How a command prints its results: the program's own texts, a table with tabs for scripts, or
// one JSON object.
enum class Format { Text, Tsv, Json };

std::optional<Format> formatOf(const QString &name);

void out(const QString &line);
// An error message, after the program's name as Unix tools write theirs.
void err(const QString &line);
// A further line of an error message, without the name.
void errLine(const QString &line);
// A message from the core, whose lines a lone CR breaks.
void errMessage(const QString &message);

// One table row: the cells joined by tabs; a tab or a line break inside a cell becomes a space.
void tsvRow(const QStringList &cells);
// The object, indented, with its field names as given.
void json(const QJsonObject &object);

// "\r n/N" on stderr while a command works, when stderr is a terminal and the user did not ask
// for quiet; nothing at all otherwise. The line is wiped when the work ends.
class Progress
{
public:
    explicit Progress(bool quiet);
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    void start(int maximum);
    void set(int position);
    void step() { set(m_position + 1); }
    void end();

private:
    bool m_enabled = false;
    int m_maximum = 0;
    int m_position = 0;
    int m_shown = -1;
    qsizetype m_width = 0;  // of the last text written
};

}  // namespace Cli
