/*
 * Three table-driven tests pin down where a file name ends and its extension begins. They share
 * one rule: a dot counts when it is in the last path component and has something before and after
 * it. WithExtension adds an extension where that rule finds none, WithoutExtension takes off the
 * one it finds, and ExtensionOf returns it in lower case, so a change to the rule touches all
 * three tables.
 */
#include <gtest/gtest.h>

#include <QString>

#include "framework/system/file_extension.h"

namespace kmf {
namespace {

// The PDF file, the passage plan and the GPX route follow the same rule.
TEST(FileExtensionTest, ANameTypedWithoutExtensionGetsOne)
{
    // An extension already typed is kept even when another is asked for: plan.txt stays as it is
    // for csv. Trailing dots go before the new extension is added, so plan.. becomes plan.pdf, and
    // an empty name stays empty instead of turning into .pdf.
    const struct {
        const char* typed;
        const char* extension;
        const char* named;
    } cases[] = {
        // clang-format off
        {"plan",              "csv", "plan.csv"},
        {"plan",              "pdf", "plan.pdf"},
        {"plan.",             "csv", "plan.csv"},
        {"plan.",             "pdf", "plan.pdf"},
        {"plan..",            "pdf", "plan.pdf"},
        {"plan.txt",          "csv", "plan.txt"},
        {"report.pdf",        "pdf", "report.pdf"},
        {"tides.v2",          "pdf", "tides.v2"},
        {".plan",             "csv", ".plan.csv"},
        {".plan",             "pdf", ".plan.pdf"},
        {".plan.",            "pdf", ".plan.pdf"},
        {"v1.2/plan",         "csv", "v1.2/plan.csv"},
        {"/home/me/.config/plan", "pdf", "/home/me/.config/plan.pdf"},
        {"/tmp/./plan.",      "pdf", "/tmp/./plan.pdf"},
        {"track",             "gpx", "track.gpx"},
        {"track.",            "gpx", "track.gpx"},
        {"",                  "pdf", ""},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.extension);
        // The std::string and QString overloads run over the same table, so they cannot drift
        // apart.
        EXPECT_EQ(WithExtension(std::string(c.typed), c.extension), c.named);
        EXPECT_EQ(WithExtension(QString::fromUtf8(c.typed), c.extension), QString::fromUtf8(c.named));
    }
    EXPECT_EQ(WithExtension(QStringLiteral("\u0141\u00F3d\u017A/plan."), "pdf"),
              QStringLiteral("\u0141\u00F3d\u017A/plan.pdf"))
        << "a name beyond ASCII keeps its letters";
}

TEST(FileExtensionTest, WithoutExtensionTakesOffWhatWithExtensionWouldKeep)
{
    // Here plan. keeps its dot, although WithExtension drops it: with nothing after the dot there
    // is no extension to take off.
    const struct {
        const char* path;
        const char* stripped;
    } cases[] = {
        // clang-format off
        {"falmouth.rte",       "falmouth"},
        {"/routes/bay.v2.RTE", "/routes/bay.v2"},
        {"v1.2/plan",          "v1.2/plan"},
        {".plan",              ".plan"},
        {"plan.",              "plan."},
        {"",                   ""},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(WithoutExtension(c.path), c.stripped);
    }
}

TEST(FileExtensionTest, ExtensionOfNamesWhatWithExtensionWouldKeep)
{
    const struct {
        const char* path;
        const char* extension;
    } cases[] = {
        // clang-format off
        {"plot.SVG",          "svg"},
        {"plot.png",          "png"},
        {"v1.2/plot",         ""},
        {".plot",             ""},
        {"plot.",             ""},
        {"/charts/bay.v2.Png", "png"},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ExtensionOf(c.path), c.extension);
    }
}

}  // namespace
}  // namespace kmf
