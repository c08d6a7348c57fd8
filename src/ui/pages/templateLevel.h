#pragma once
// One level of a project template: `count` items named `name` 1, 2, 3...; a
// word-count level (only ever the last one) gives the texts of the level
// above it a goal of `count` words.

#include <QString>

struct templateLevel {
    int count = 0;
    QString name;
    bool words = false;
    bool operator==(const templateLevel &o) const { return count == o.count && name == o.name && words == o.words; }
};
