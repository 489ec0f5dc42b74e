// Where a content folder keeps the settings and the three scenes, and a digest that names its version.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ps {

struct SceneFile {
  std::string name;
  std::filesystem::path file;
};

struct ContentFiles {
  std::filesystem::path settings;
  std::vector<SceneFile> scenes;  // by index
};

// The files a content folder must hold; whether they exist is the caller's check.
ContentFiles content_files(const std::filesystem::path& dir);

// FNV-1a over the names and bytes of the settings and scene files, as 16 hex digits.
// Throws std::runtime_error naming a file that cannot be read.
std::string content_digest(const ContentFiles& files);

// The digest as `cache_file` remembers it while every file keeps its size and modification time, else
// computed and remembered there. Only for what names the content in passing (the log file's header): a file
// changed in place within the same size and time goes unseen, so recordings and replays use content_digest.
std::string remembered_content_digest(const ContentFiles& files, const std::filesystem::path& cache_file);

}  // namespace ps
