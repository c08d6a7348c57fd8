#pragma once
// The factories of the verbs, one per file (cli/verb<Name>.cpp), listed by cliVerbs().

#include "cli/cli.h"

cliVerb verbInfo();
cliVerb verbStats();
cliVerb verbCompile();
cliVerb verbResave();
cliVerb verbCheck();
