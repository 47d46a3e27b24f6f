#pragma once
// A throw-away asset folder with language sheets and assets, and a headless engine reading it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/i18n/localization.h"
#include "engine/runtime/headless.h"

class AssetFolder {
public:
    AssetFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The pid keeps two checkouts' suites apart on one machine; under node every process has
        // the same pid, and the test's name keeps those apart.
        root = std::filesystem::temp_directory_path() /
               ("skyvane-i18n-" + std::to_string(::getpid()) + "-" + std::string(info->test_suite_name()) + "-" +
                info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Languages");
    }
    ~AssetFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    void write(const std::string& relative, const std::string& text) const {
        const auto p = root / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // A sheet of `entries` (raw XML inside <entries>).
    void sheet(const std::string& code, const std::string& entries, const std::string& title = "Main") const {
        write("Languages/" + code + "_" + title + ".xml", "<entries>" + entries + "</entries>");
    }
    std::filesystem::path root;
};

inline std::unique_ptr<eng::Engine> engineReading(const AssetFolder& folder, eng::LocalizationSettings s = {},
                                                  std::unique_ptr<eng::KeyValueStore> store = nullptr) {
    eng::HeadlessOptions o;
    // The test folder goes in front of any roots the caller has already set.
    s.roots.insert(s.roots.begin(), folder.root.string());
    o.localization = std::move(s);
    o.store = std::move(store);
    return eng::makeHeadlessEngine(std::move(o));
}
