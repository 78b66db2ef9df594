#pragma once

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <vector>

// Stamps every run of the event loop while a command runs.
class LoopGaps {
public:
    LoopGaps()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { stamp(); });
    }

    // Runs the command, then lets the loop run once more so the grid paints.
    template <typename Command>
    double measure(Command command)
    {
        stamps_.clear();
        timer_.start();
        stamp();
        const std::chrono::steady_clock::time_point start = stamps_.back();
        command();
        QCoreApplication::processEvents();
        stamp();
        timer_.stop();
        return std::chrono::duration<double>(stamps_.back() - start).count();
    }

    double maxGapMs() const
    {
        std::chrono::steady_clock::duration longest{};
        for (std::size_t i = 1; i < stamps_.size(); ++i) longest = std::max(longest, stamps_[i] - stamps_[i - 1]);
        return std::chrono::duration<double, std::milli>(longest).count();
    }

private:
    void stamp() { stamps_.push_back(std::chrono::steady_clock::now()); }

    QTimer timer_;
    std::vector<std::chrono::steady_clock::time_point> stamps_;
};
