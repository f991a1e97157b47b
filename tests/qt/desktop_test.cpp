// desktop_test.cpp: the system desktop reports a link that could not be opened.
#include "qtwindow/desktop.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <QWidget>

namespace dolmir {
namespace {

// The system desktop with its error boxes written down instead of shown.
class NotedErrors : public SystemDesktop {
  public:
    using SystemDesktop::SystemDesktop;
    void showError(QWidget* owner, const std::string& message) override {
        errors.push_back({owner, message});
    }
    std::vector<std::pair<QWidget*, std::string>> errors;
};

TEST(SystemDesktop, ALinkThatCannotBeOpenedShowsItsAddress) {
    const std::string url = "mailto:tarvik@example.org?x-priority=normal&subject=Тема_письма";
    const std::pair<const char*, bool> cases[] = {
        {"/nonexistent/opener", true},  // no opener installed
        {"false", true},                // an opener that fails
        {"true", false},
    };
    for (const auto& [opener, fails] : cases) {
        NotedErrors desktop{QString::fromUtf8(opener)};
        QWidget window;
        desktop.openUrl(&window, "open", url, ShowMode::ShowNormal);
        EXPECT_TRUE(desktop.errors.empty()) << opener << ": reported before the opener ended";
        // The opener deletes itself when it has ended; its report is queued before that.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.findChildren<QProcess*>().isEmpty(); }))
            << opener;
        QCoreApplication::processEvents();
        if (fails) {
            ASSERT_EQ(desktop.errors.size(), 1u) << opener;
            EXPECT_EQ(desktop.errors[0].first, &window);
            EXPECT_EQ(desktop.errors[0].second, "Не удалось открыть ссылку: " + url);
        } else {
            EXPECT_TRUE(desktop.errors.empty()) << opener;
        }
    }
}

}  // namespace
}  // namespace dolmir
