#pragma once

// Teaches the translation walk the lists of Qt's widgets: combo box and list widget items,
// tab captions and file dialog name filters. Called once before the first screen.
void RegisterWidgetTranslation();
