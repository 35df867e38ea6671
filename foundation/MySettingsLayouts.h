#pragma once
// The font and margins of one printout, read and written as one INI section.
// TPageLayoutParams carries the general defaults; TBookLayoutParams and
// TFixedAssetsLayoutParams the denser defaults of the wide ledger printouts,
// whose font may not grow past a maximum. Margins are millimetres; a maximum
// font size of 0 means none. Reading never fails: a bad value becomes a valid
// one (see LoadFromIni).
#include <QString>

#include <memory>

class TMemIniFile;

class TPageLayoutParams {
public:
  TPageLayoutParams();
  virtual ~TPageLayoutParams() = default;
  TPageLayoutParams(const TPageLayoutParams&) = delete;
  TPageLayoutParams& operator=(const TPageLayoutParams&) = delete;

  const QString& FontName() const { return FFontName; }
  void SetFontName(const QString& value) { FFontName = value; }
  qint32 FontSize() const { return FFontSize; }
  void SetFontSize(qint32 value) { FFontSize = value; }
  qint32 MarginTop() const { return FMarginTop; }
  void SetMarginTop(qint32 value) { FMarginTop = value; }
  qint32 MarginLeft() const { return FMarginLeft; }
  void SetMarginLeft(qint32 value) { FMarginLeft = value; }
  qint32 MarginBottom() const { return FMarginBottom; }
  void SetMarginBottom(qint32 value) { FMarginBottom = value; }
  qint32 MarginRight() const { return FMarginRight; }
  void SetMarginRight(qint32 value) { FMarginRight = value; }
  qint32 MaxFontSize() const { return FMaxFontSize; }
  void SetMaxFontSize(qint32 value) { FMaxFontSize = value; }

  // Copies the font and the four margins; the maximum font size stays.
  virtual void Assign(const TPageLayoutParams& source);
  // The defaults of the object's class.
  virtual void Reset();
  // A new object of the same class, with that class's defaults (so its own
  // maximum font size), to which this object's values are assigned.
  virtual std::unique_ptr<TPageLayoutParams> Prolifer() const;
  // Keys "FontName", "FontSize", "MarginTop", "MarginLeft", "MarginBottom",
  // "MarginRight"; the maximum font size is not stored.
  virtual void SaveToIni(TMemIniFile& ini, const QString& section) const;
  // The six keys with the current values as defaults. A font size outside 1
  // to the maximum (when there is one), or outside 1 to 20, becomes 1; a
  // margin outside 0 to 50 becomes 0.
  virtual void LoadFromIni(const TMemIniFile& ini, const QString& section);

protected:
  void SetValues(const QString& fontName, qint32 fontSize, qint32 top, qint32 left, qint32 bottom, qint32 right,
                 qint32 maxFontSize);

  QString FFontName;
  qint32 FFontSize = 0;
  qint32 FMarginTop = 0;
  qint32 FMarginLeft = 0;
  qint32 FMarginBottom = 0;
  qint32 FMarginRight = 0;
  qint32 FMaxFontSize = 0;
};

class TBookLayoutParams : public TPageLayoutParams {
public:
  TBookLayoutParams();
  void Reset() override;
  std::unique_ptr<TPageLayoutParams> Prolifer() const override;
};

class TFixedAssetsLayoutParams : public TPageLayoutParams {
public:
  TFixedAssetsLayoutParams();
  void Reset() override;
  std::unique_ptr<TPageLayoutParams> Prolifer() const override;
};
