// When the start-up windows are built: declared at step 2 and built when first asked for, the splash
// window at once, the others behind the splash while it is on the screen, all of them before the hub.
#include "tests/gui/ui_fixture.h"

#include "forms/Unit1.h"
#include "forms/Unit14.h"
#include "forms/Unit2.h"
#include "forms/Zastavka.h"
#include "forms/startup.h"

#include <QEvent>
#include <QPushButton>

#include <cstring>
#include <string>
#include <vector>

namespace {

const char *const kDeclarationOrder[] = {"TForm1",  "TForm2",  "TForm3",  "TForm4",  "TForm5",  "TForm6",
                                         "TForm8",  "TForm9",  "TForm11", "TForm12", "TForm14", "TForm19",
                                         "TForm20", "TForm21", "TForm23", "TZast"};

std::vector<std::string> builtClasses()
{
    std::vector<std::string> names;
    for (const TFormBase *window : app::WindowRegistry::instance().windows())
        names.emplace_back(window->metaObject()->className());
    return names;
}

// Notes the first paint of a window.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget *window) { window->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            builtAtFirstPaint = builtClasses();
        }
        return false;
    }
    bool painted = false;
    std::vector<std::string> builtAtFirstPaint;
};

class StartupBuilding : public uitest::UiTestFixture {};

TEST_F(StartupBuilding, ADeclaredWindowIsBuiltHiddenOnItsFirstRequestAndTheFirstDeclaredIsTheMainWindow)
{
    program::declareStartupWindows();
    auto &registry = app::WindowRegistry::instance();
    EXPECT_TRUE(registry.windows().empty()) << "declaring builds nothing";
    EXPECT_EQ(registry.mainWindow(), nullptr);

    TForm2 *form2 = app::window<TForm2>();
    ASSERT_NE(form2, nullptr);
    EXPECT_FALSE(form2->isVisible());
    EXPECT_EQ(app::window<TForm2>(), form2) << "built once";
    EXPECT_EQ(builtClasses(), std::vector<std::string>{"TForm2"});
    EXPECT_EQ(registry.mainWindow(), nullptr) << "a window built before the first one is not the main window";

    TForm1 *form1 = app::window<TForm1>();
    EXPECT_EQ(registry.mainWindow(), form1);
    EXPECT_FALSE(registry.isDeclared("TForm1"));
    EXPECT_TRUE(registry.isDeclared("TForm14"));

    app::buildDeclaredWindows();
    EXPECT_EQ(registry.windows().size(), std::size(kDeclarationOrder));
    for (const char *name : kDeclarationOrder)
        EXPECT_FALSE(registry.isDeclared(name)) << name;
    for (const TFormBase *window : registry.windows())
        EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
    EXPECT_EQ(registry.mainWindow(), form1);

    // A class never declared is not built by asking for it.
    EXPECT_EQ(registry.findOrBuild("TForm18"), nullptr);
}

TEST_F(StartupBuilding, WhatWaitsForAWindowIsDoneRightAfterItIsBuiltOrAtOnce)
{
    program::declareStartupWindows();
    std::vector<std::string> done;
    app::whenBuilt<TForm14>([&](TForm14 *hub) {
        done.push_back("hidden button shown");
        hub->button(6)->show();
    });
    app::whenBuilt<TForm14>([&](TForm14 *) { done.push_back("second"); });
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(app::WindowRegistry::instance().find("TForm14"), nullptr);

    app::window<TForm2>();
    EXPECT_TRUE(done.empty()) << "only the awaited window's building does it";
    TForm14 *hub = app::window<TForm14>();
    EXPECT_EQ(done, (std::vector<std::string>{"hidden button shown", "second"}));
    EXPECT_TRUE(hub->button(6)->isVisibleTo(hub));

    app::whenBuilt<TForm14>([&](TForm14 *) { done.push_back("at once"); });
    EXPECT_EQ(done.back(), "at once");
    app::window<TForm14>();
    EXPECT_EQ(done.size(), 3u) << "each action runs once";
}

TEST_F(StartupBuilding, TheSplashIsOnTheScreenBeforeTheOtherWindowsAreBuiltAndAllExistBeforeTheHub)
{
    std::vector<std::string> builtAtChecks, builtWhenHubShown;
    std::unique_ptr<FirstPaint> splashPaint;
    bool allBuiltWhileSplashShown = false;
    const auto splashStep = [&] {
        TZast *splash = app::window<TZast>();
        splashPaint = std::make_unique<FirstPaint>(splash);
        // The splash closes once nothing is left to build (its own timers are not waited for).
        when([] { return app::WindowRegistry::instance().windows().size() == std::size(kDeclarationOrder); },
             [&, splash] {
                 allBuiltWhileSplashShown = splash->isVisible() && app::isShownModally(splash);
                 app::close(splash);
             });
        app::showModal(splash);
    };
    program::StartupSteps steps{[&] { builtAtChecks = builtClasses(); }, nullptr, splashStep};
    when([] { return app::WindowRegistry::instance().find("TForm14") && app::isShownModally(app::window<TForm14>()); },
         [&] {
             builtWhenHubShown = builtClasses();
             click(app::window<TForm14>()->button(4)); // "Вийти з програми "
         });
    program::runStartup(steps);

    EXPECT_EQ(builtAtChecks, std::vector<std::string>{"TZast"}) << "only the splash is built before it is shown";
    ASSERT_TRUE(splashPaint && splashPaint->painted);
    EXPECT_EQ(splashPaint->builtAtFirstPaint, std::vector<std::string>{"TZast"});
    EXPECT_TRUE(allBuiltWhileSplashShown) << "the windows are built while the splash is on the screen";
    ASSERT_EQ(builtWhenHubShown.size(), std::size(kDeclarationOrder));
    for (std::size_t i = 1; i < builtWhenHubShown.size(); ++i)
        EXPECT_EQ(builtWhenHubShown[i], kDeclarationOrder[i - 1]) << "behind the splash in the table's order";
    EXPECT_EQ(app::WindowRegistry::instance().mainWindow(), app::WindowRegistry::instance().find("TForm1"));
    EXPECT_TRUE(app::endRequested());
}

TEST_F(StartupBuilding, WithoutASplashEveryWindowIsStillBuiltBeforeTheHub)
{
    std::size_t builtWhenHubShown = 0;
    when([] { return app::WindowRegistry::instance().find("TForm14") && app::isShownModally(app::window<TForm14>()); },
         [&] {
             builtWhenHubShown = app::WindowRegistry::instance().windows().size();
             click(app::window<TForm14>()->button(4));
         });
    program::runStartup(program::StartupSteps{nullptr, nullptr, nullptr});
    EXPECT_EQ(builtWhenHubShown, std::size(kDeclarationOrder));
}

} // namespace
