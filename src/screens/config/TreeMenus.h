/*
 * Defines the three context menus of the project tree, one for each kind of row. Each offers Edit,
 * Copy and Delete in that order, and each passes its own name and numbers to TCardMenu.
 */
#pragma once

#include "widgets/CardMenu.h"

class TFrm_BuildingMenu : public TCardMenu
{
public:
    explicit TFrm_BuildingMenu(QWidget* Parent)
        : TCardMenu("BuildingMenu", {{Edit, 147}, {Copy, 145}, {Delete, 146}}, Parent)
    {
    }
};

class TFrm_FloorMenu : public TCardMenu
{
public:
    explicit TFrm_FloorMenu(QWidget* Parent)
        : TCardMenu("FloorMenu", {{Edit, 275}, {Copy, 273}, {Delete, 274}}, Parent)
    {
    }
};

class TFrm_RoomMenu : public TCardMenu
{
public:
    explicit TFrm_RoomMenu(QWidget* Parent)
        : TCardMenu("RoomMenu", {{Edit, 343}, {Copy, 340}, {Delete, 341}}, Parent)
    {
    }
};
