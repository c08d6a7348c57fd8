#pragma once
// What the benchmarks share: the models of a project owned together, and the
// median time of several runs.

#include "core/models/projectModels.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QObject>

#include <algorithm>
#include <cstdio>
#include <functional>

struct project {
    QObject owner;
    projectModels m;
    project() { m.createEmpty(&owner); }
};

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// Median milliseconds of `runs` runs of `work`, each after `prepare`
// (untimed). A run whose work fails is left out; -1 when none succeeded.
inline double measure(int runs, const std::function<void()> &prepare, const std::function<bool()> &work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer t;
        t.start();
        if (!work()) {
            std::fprintf(stderr, "a run failed; its time is left out\n");
            continue;
        }
        times << t.nsecsElapsed() / 1e6;
    }
    return times.isEmpty() ? -1 : median(times);
}

// The resident memory of this process in KiB (-1 where /proc is missing).
inline long rssKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}
