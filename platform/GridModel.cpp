/*
 * Default bodies for a read-only model without a current cell.
 */
#include "GridModel.h"

GridModel::~GridModel() = default;

QString GridModel::setCellText(int, int, const QString&) { return {}; }

bool GridModel::moveCurrentCell(int, int) { return false; }
