#include "GridModel.h"

GridModel::~GridModel() = default;

bool GridModel::setCellText(int, int, const QString&) { return true; }

bool GridModel::setCurrentCell(int, int) { return false; }
