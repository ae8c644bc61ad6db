/*
 * Turns a printed report into text that tests can compare, from two sources. The PDF side runs
 * pdftotext and parses its output; the recording side rebuilds pages from the drawing calls. Both
 * give PageLines with blanks squeezed and empty pages at the end dropped, so the two can be
 * compared directly. A separate path reads the position of each word on one page.
 */
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "framework/system/ansi_text.h"
#include "support/recording_device_context.h"

namespace keelmark::test {

using PageLines = std::vector<std::vector<std::string>>;

// Blanks and tabs of any length as one blank, none at the ends.
inline std::string squeezed(const QString& text) { return text.simplified().toStdString(); }

// What pdftotext prints of a PDF, page by page, one squeezed line per text line.
inline PageLines pdfText(const QString& pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A tool that cannot be started also ends up here, since waitForFinished then returns false.
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString() << ": "
                      << tool.readAllStandardError().toStdString();
        return {};
    }
    PageLines pages(1);
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    for (const QString& line : text.split('\n')) {
        QString rest = line;
        // pdftotext ends a page with a form feed, which the split leaves at the front of the next
        // line: "\fLeg 2" opens a page and adds "Leg 2" to it. Several in a row leave blank pages
        // between.
        while (rest.startsWith('\f')) {
            pages.emplace_back();
            rest.remove(0, 1);
        }
        if (!rest.simplified().isEmpty())
            pages.back().push_back(squeezed(rest));
    }
    // The form feed after the last page has opened one page too many. Pages that are really blank
    // at the end go with it.
    while (!pages.empty() && pages.back().empty())
        pages.pop_back();
    return pages;
}

// The same pages as a recording saw them: the texts of one y on one line, in
// the order left, centre, right.
inline PageLines recordedText(const kmf::Recording& recording)
{
    PageLines pages(1);
    // Keyed by y, so lines come out from top to bottom whatever order they were drawn in.
    std::map<int, std::vector<std::pair<unsigned, std::string>>> lines;
    auto flush = [&] {
        for (auto& [y, texts] : lines) {
            // The sort is stable, so texts of equal alignment keep their drawing order. With "3"
            // drawn right and then "Dock" drawn left at one y, the line reads "Dock 3".
            std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
                auto rank = [](unsigned align) { return align == kmf::TA_LEFT ? 0 : align == kmf::TA_CENTER ? 1 : 2; };
                return rank(a.first) < rank(b.first);
            });
            QString joined;
            for (const auto& text : texts)
                joined += kmf::fromAnsi(text.second) + ' ';
            pages.back().push_back(squeezed(joined));
        }
        lines.clear();
    };
    for (const kmf::RecordedCall& call : recording.calls) {
        if (call.kind == kmf::RecordedCall::Kind::Text || call.kind == kmf::RecordedCall::Kind::TabbedText) {
            // Rules and pictures carry no text and are passed over.
            lines[call.y].emplace_back(call.align, call.text);
        } else if (call.kind == kmf::RecordedCall::Kind::NewFrame) {
            // The collected lines belong to the page that ends here, so they are flushed before
            // the new page is opened.
            flush();
            pages.emplace_back();
        }
    }
    // Text drawn after the last NEWFRAME has had no flush yet.
    flush();
    while (!pages.empty() && pages.back().empty())
        pages.pop_back();
    return pages;
}

struct Word {
    double xMin;
    double yMin;
    double xMax;
    std::string text;
    double yMax = 0;
};

// The words of one page with their left ends, in points.
inline std::vector<Word> pdfWords(const QString& pdf, int page)
{
    QProcess tool;
    // The same number as first and last page limits the output to that page; pages count from 1.
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                             QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext -bbox failed on " << pdf.toStdString();
        return {};
    }
    std::vector<Word> words;
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        // Word keeps yMax after its text, so capture 5 comes before capture 4.
        words.push_back({match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3).toDouble(),
                         match.captured(5).toStdString(), match.captured(4).toDouble()});
    }
    return words;
}

}  // namespace keelmark::test
