#pragma once
// Runs Qt's model checker (QAbstractItemModelTester) over a model for the
// lifetime of the object and collects what it reports, so that a test fails
// with the broken rule instead of aborting the whole test program.
#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <memory>

class TModelRulesWatch {
public:
  explicit TModelRulesWatch(QAbstractItemModel* model)
  {
    Instance() = this;
    FOldHandler = qInstallMessageHandler(&TModelRulesWatch::Handle);
    FTester = std::make_unique<QAbstractItemModelTester>(
        model, QAbstractItemModelTester::FailureReportingMode::Warning);
  }
  ~TModelRulesWatch()
  {
    FTester.reset();
    qInstallMessageHandler(FOldHandler);
    Instance() = nullptr;
  }
  TModelRulesWatch(const TModelRulesWatch&) = delete;
  TModelRulesWatch& operator=(const TModelRulesWatch&) = delete;

  // The checker's reports so far, empty while the model keeps every rule.
  QStringList Failures() const { return FFailures; }

private:
  static TModelRulesWatch*& Instance()
  {
    static TModelRulesWatch* instance = nullptr;
    return instance;
  }
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
  {
    TModelRulesWatch* watch = Instance();
    if (watch != nullptr && type == QtWarningMsg && context.category != nullptr &&
        QLatin1String(context.category) == QLatin1String("qt.modeltest")) {
      watch->FFailures << message;
      return;
    }
    if (watch != nullptr && watch->FOldHandler != nullptr) watch->FOldHandler(type, context, message);
    else std::fprintf(stderr, "%s\n", qPrintable(message));
  }

  QtMessageHandler FOldHandler = nullptr;
  std::unique_ptr<QAbstractItemModelTester> FTester;
  QStringList FFailures;
};
