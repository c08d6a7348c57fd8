#pragma once
// Column numbers of the story models. The member names double as XML
// attribute names and as keys of the project files, so they must not change.

namespace Outline {
enum Column {
    title = 0, ID = 1, type = 2, summarySentence = 3, summaryFull = 4, POV = 5, notes = 6,
    label = 7, status = 8, compile = 9, text = 10, wordCount = 11, goal = 12,
    goalPercentage = 13, setGoal = 14, textFormat = 15, revisions = 16, customIcon = 17
};
}

namespace Character {
enum Column {
    name = 0, ID = 1, importance = 2, motivation = 3, goal = 4, conflict = 5, epiphany = 6,
    summarySentence = 7, summaryPara = 8, summaryFull = 9, notes = 10
};
}

namespace Plot {
enum Column { name = 0, ID = 1, importance = 2, characters = 3, description = 4, result = 5, steps = 6, summary = 7 };
}

namespace PlotStep {
enum Column { name = 0, ID = 1, meta = 2, summary = 3 };
}

namespace World {
enum Column { name = 0, ID = 1, description = 2, passion = 3, conflict = 4 };
}

namespace Abstract {
enum Column { title = 0, ID = 1, type = 2 };
}
