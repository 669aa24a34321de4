#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace TestSupport {

// What a run of a command-line program gave: its exit code and its output, read as UTF-8.
struct CliRun {
    int code = -1;
    QString out;
    QString err;
};

// An error message as pictora-cli writes it on stderr: after the program's name.
inline QString cliError(const QString &message)
{
    return QStringLiteral("pictora-cli: ") + message;
}

// Runs program with args and waits for it (a minute at most); input, when given, is its stdin.
CliRun runProgram(const QString &program, const QStringList &args, const QByteArray &input = {});

#ifdef PICTORA_CLI
// pictora-cli (the test's PICTORA_CLI) with args.
inline CliRun runCli(const QStringList &args)
{
    return runProgram(QString::fromUtf8(PICTORA_CLI), args);
}

// pictora-cli on the program folder dir, with input on its stdin.
inline CliRun runCli(const QTemporaryDir &dir, const QStringList &args, const QByteArray &input = {})
{
    return runProgram(QString::fromUtf8(PICTORA_CLI), QStringList{QStringLiteral("--dir"), dir.path()} + args, input);
}
#endif

}  // namespace TestSupport
