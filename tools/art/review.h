// review.h -- pictures for looking the art over: a labelled contact sheet and blue-less play previews
#pragma once

#include <string>
#include <vector>

// Files written into the review folder.
std::vector<std::string> review_files();

// Reads the finished pictures back from the data folder and writes the
// contact sheet and the play-screen previews into out_dir.
void write_review(const std::string& data_dir, const std::string& out_dir);
