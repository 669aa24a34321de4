/*
 * Runs a program, feeds input to its stdin, waits up to a minute for it to end and returns its
 * exit code and both outputs decoded as UTF-8.
 */
#include "common/clirun.h"

#include <QProcess>

namespace TestSupport {

CliRun runProgram(const QString &program, const QStringList &args, const QByteArray &input)
{
    QProcess process;
    process.start(program, args);
    if (process.waitForStarted(60000)) {
        process.write(input);
        // Closing stdin gives the program end of input.
        process.closeWriteChannel();
    }
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace TestSupport
