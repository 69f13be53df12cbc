#pragma once

class QComboBox;

// Lists that cannot be typed into: Up and Down move the selection, Tab moves the focus on,
// every other key is swallowed.
void AcceptArrowKeysOnly(QComboBox* List);
