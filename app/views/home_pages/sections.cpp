/*
 * Turns an index chosen in the bottom bar into a section screen and puts that screen into the
 * navigator. replaceWithSection finds the navigator from the calling widget, builds the screen
 * with makeSectionScreen and then looks for the route to give up. A new screen starts without a
 * parent, so it must be handed on to the navigator.
 */
#include "views/home_pages/sections.h"

#include "generated/current_texts.h"
#include "shell/navigator.h"
#include "themes/themes.h"
#include "views/categories/categories_screen.h"
#include "views/common/later_page.h"
#include "views/events/events_screen.h"
#include "views/home_pages/home/home.h"
#include "views/home_pages/home/my_bottom_navigation_bar.h"
#include "views/lists/lists_screen.h"
#include "views/notes/notes_screen.h"

namespace brevola {

QWidget* makeSectionScreen(int index, AppScope* scope) {
    if (index == 0)
        return new Home(scope);
    if (index == 1)
        return new NotesScreen(scope);
    if (index == 2)
        return new CategoriesScreen(scope);
    if (index == 3)
        return new ListsScreen(scope);
    if (index == 4)
        return new EventsScreen(scope);
    struct Section {
        const char* name;
        QString (S::*title)() const;
    };
    static const Section sections[5] = {{"tasks", &S::tasks},
                                        {"notesScreen", &S::notes},
                                        {"categoriesScreen", &S::categories},
                                        {"listsScreen", &S::lists},
                                        {"eventsScreen", &S::events}};
    const Section& section = sections[index];
    auto* page = new LaterPage(QString::fromLatin1(section.name),
                               [title = section.title] { return (currentTexts().*title)(); });
    page->setFooter(new MyBottomNavigationBar(Themes::tokens().primary, index,
                                              [page, scope, index](int chosen) {
                                                  if (chosen != index)
                                                      replaceWithSection(page, chosen, scope);
                                              }));
    return page;
}

void replaceWithSection(QWidget* context, int index, AppScope* scope) {
    Navigator* nav = Navigator::of(context);
    // Checked before the screen is built; otherwise a context outside a navigator would leave a
    // screen that nobody owns.
    if (!nav)
        return;
    QWidget* screen = makeSectionScreen(index, scope);
    // The section takes the place of the route that holds the context.
    for (Route* route : nav->routes()) {
        // isAncestorOf is false for the widget itself, so the case where the context is the
        // route's own content is tested separately.
        if (route->content() == context || route->content()->isAncestorOf(context)) {
            if (route == nav->topRoute()) {
                nav->replace(screen);
            } else {
                // When other routes lie above the section's route, that route is removed from
                // beneath them and the new screen opens on top.
                nav->popRoute(route);
                nav->open(screen);
            }
            // Leaves at once, because the navigator's routes have just changed and the loop must
            // not go on over them.
            return;
        }
    }
    // No route holds the context, so the top route is replaced instead.
    nav->replace(screen);
}

}  // namespace brevola
