#pragma once
// A file or folder stored under `from` by the last save that now belongs at `to`.

#include <QString>

struct projectMove {
    QString from;
    QString to;
};
