#pragma once
// Named message texts, one of which a list may mark as its default.
//
// TMessageTemplate is one text with its description and title. TMessageTemplates
// owns its templates (a TCommonContainer) and keeps at most one of them marked
// as the default. Its typed accessors raise EInvalidCast when the list holds an
// object that is no template (possible only through the base's Add).
#include "foundation/CommonContainer.h"
#include "platform/Object.h"

#include <QString>

class TMessageTemplate : public TObject {
public:
  TMessageTemplate() = default;
  explicit TMessageTemplate(const TMessageTemplate& ASrc);
  TMessageTemplate& operator=(const TMessageTemplate&) = delete;

  // Copies description, title, content and the default mark.
  virtual void Copy(const TMessageTemplate& ASrc);

  const QString& Description() const { return FDescription; }
  void SetDescription(const QString& value) { FDescription = value; }
  const QString& Content() const { return FContent; }
  void SetContent(const QString& value) { FContent = value; }
  const QString& Title() const { return FTitle; }
  void SetTitle(const QString& value) { FTitle = value; }
  // Set only by the list that holds the template.
  bool IsDefault() const { return FIsDefault; }

private:
  friend class TMessageTemplates;

  QString FDescription;
  QString FContent;
  QString FTitle;
  bool FIsDefault = false;
};

class TMessageTemplates : public TCommonContainer {
public:
  using TCommonContainer::Add;

  TMessageTemplate* getPointer(int AIndex) const override;
  TMessageTemplate* getFirst() const override;
  TMessageTemplate* getLast() const override;
  // The first template marked default, or none.
  virtual TMessageTemplate* GetDefault() const;
  // Marks the given template and unmarks every other; a template that is not
  // in the list (or none) leaves no template marked.
  virtual void SetDefault(const TMessageTemplate* ATemplate);
  // Frees the templates held and appends a copy of each template of ASrc, in
  // order, default marks included. Copying a list onto itself changes nothing.
  virtual void Copy(const TMessageTemplates& ASrc);
  // Appends a new template, not marked default, and returns it.
  virtual TMessageTemplate* Add(const QString& ADescription, const QString& ATitle, const QString& AContent);

  // Properties.
  TMessageTemplate* First() const { return getFirst(); }
  TMessageTemplate* Last() const { return getLast(); }
  TMessageTemplate* Default() const { return GetDefault(); }
};
