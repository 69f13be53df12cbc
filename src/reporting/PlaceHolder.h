#pragma once

#include "reporting/TextAttrs.h"

#include <QImage>
#include <QSizeF>

#include <functional>
#include <variant>

class TTableFormatting;

// What a placeholder stands for: nothing, a picture or a table. Both belong to the report
// builder; drawers only borrow them.
using TPlaceHolderObject = std::variant<std::monostate, const QImage*, TTableFormatting*>;

// The identity of a placeholder's object: its class and its id within the class.
struct TPlaceHolderId
{
    int ClsId = 0;
    int ObjId = 0;
};

// Resolves a placeholder's identity to its object; supplied by the report builder.
using CB_GetPlaceHolder = std::function<TPlaceHolderObject(int ClsId, int ObjId)>;

// The size of an object that is not a picture, for a required width.
using CB_TxtCalcDims = std::function<QSizeF(const TPlaceHolderObject& Object, int ReqWidth)>;
// Draws such an object with its top-left corner at (X, Y).
using CB_TxtDrawObject = std::function<void(const TPlaceHolderObject& Object, double X, double Y,
                                            TTextAlign AlignObj, int ReqWidth)>;
using CB_TblCalcDimensions = CB_TxtCalcDims;
using CB_TblDrawObject = CB_TxtDrawObject;
