/*
 * Two fixed card menus, one for client cards and one for project cards. Each hands TCardMenu its
 * name and one number for each of Edit, Copy, Export and Delete.
 */
#pragma once

#include "widgets/CardMenu.h"

class TFrm_ClientMenu : public TCardMenu
{
public:
    explicit TFrm_ClientMenu(QWidget* Parent)
        : TCardMenu("ClientMenu", {{Edit, 0}, {Copy, 159}, {Export, 163}, {Delete, 161}}, Parent)
    {
    }
};

class TFrm_ProjectMenu : public TCardMenu
{
public:
    explicit TFrm_ProjectMenu(QWidget* Parent)
        : TCardMenu("ProjectMenu", {{Edit, 325}, {Copy, 320}, {Export, 326}, {Delete, 323}}, Parent)
    {
    }
};
