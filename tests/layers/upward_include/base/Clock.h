#pragma once
// The base's own clock: the rules and the screens may include it.
int today();
