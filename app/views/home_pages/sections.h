#pragma once
// The five sections of the bottom bar (tasks 0, notes 1, categories 2, lists 3, events 4).
// Choosing another section puts its screen in place of the current route; the sections that
// later work builds are pages that say what they are, with the same bottom bar.

class QWidget;

namespace brevola {

class AppScope;

QWidget* makeSectionScreen(int index, AppScope* scope);
// Replaces the route of `context` by the section's screen.
void replaceWithSection(QWidget* context, int index, AppScope* scope);

}  // namespace brevola
