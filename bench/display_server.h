#pragma once

#include <QProcess>
#include <QProcessEnvironment>

// An Xvfb display of the benchmark's own, for the groups whose figures
// stand for what the user sees on a real display. Started on demand and
// stopped with the object; without Xvfb installed it stays unstarted.
class DisplayServer {
public:
    DisplayServer() = default;
    ~DisplayServer();
    DisplayServer(const DisplayServer&) = delete;
    DisplayServer& operator=(const DisplayServer&) = delete;

    // True once the server answers; false when it could not be started.
    bool start();
    // The environment of a process that draws on this display with Qt.
    QProcessEnvironment environment() const;

private:
    QProcess server_;
    QString display_;
};
