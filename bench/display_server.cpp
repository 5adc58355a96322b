/*
 * Runs an Xvfb process and hands out the environment that makes a Qt program draw on it. A
 * successful start() stores the display name, which environment() then passes on, so start() has
 * to succeed first.
 */
#include "display_server.h"

DisplayServer::~DisplayServer()
{
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.terminate();
    if (!server_.waitForFinished(5000))
        server_.kill();
    // Waits after kill() too, so that the process is gone before its QProcess is destroyed.
    server_.waitForFinished();
}

bool DisplayServer::start()
{
    // A display already started is shared by later callers.
    if (!display_.isEmpty())
        return true;
    // Xvfb picks a free display number and writes it to the file descriptor
    // given, here its standard output, once it accepts connections.
    server_.start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp")});
    if (!server_.waitForStarted(5000))
        return false;
    QByteArray number;
    // The number may arrive in pieces; the newline marks it complete, so "99\n" becomes ":99"
    // below.
    while (!number.endsWith('\n') && server_.waitForReadyRead(10000))
        number += server_.readAllStandardOutput();
    if (!number.endsWith('\n'))
        return false;
    display_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    return true;
}

QProcessEnvironment DisplayServer::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}
