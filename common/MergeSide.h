#pragma once

// How a three-way merge settles a conflict: None and Ours keep OURS there
// (None also leaves the conflict to be reported), Theirs takes THEIRS.
enum class MergeSide { None, Ours, Theirs };
