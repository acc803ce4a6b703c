import { Alert, Button, Modal, Space, Steps } from "antd";
import { Upload } from "lucide-react";
import { OneLineText } from "../../ui";
import { summaryText } from "./recognitionProgress";
import { RecognitionPanel } from "./RecognitionPanel";
import { BatchProgressPanel } from "./BatchProgressPanel";
import { BibStep } from "../bib/BibStep";
import { FolderPanel } from "./FolderPanel";
import { iconSize } from "../iconSize";
import { skippedText } from "./albumNames";
import { useUploadWizard, type UploadWizardProps } from "./useUploadWizard";
import { STEP_TITLES, albumCaption, isClosable, stepsBar } from "./wizardSteps";

const STEP_ITEMS = STEP_TITLES.map((title) => ({ title }));

/** Fills one album from a local folder: the button and the dialog it opens. */
export function UploadWizard(props: UploadWizardProps) {
  const wizard = useUploadWizard(props);
  const [modal, modalHolder] = Modal.useModal();
  const { step } = wizard;
  const caption = albumCaption(props.album.title);
  const closable = isClosable(step);
  const bar = stepsBar(step, wizard.steps.failedStage);
  const skipped = skippedText(wizard.skipped.map((photo) => photo.name));

  const close = () => {
    if (!wizard.wouldLoseWork()) return wizard.discard();
    void modal.confirm({
      title: "¿Descartar esta subida?",
      content: "Se perderán las fotos preparadas y las placas marcadas.",
      okText: "Descartar",
      okButtonProps: { danger: true },
      cancelText: "Seguir con la subida",
      autoFocusButton: "cancel",
      onOk: wizard.discard,
    });
  };

  const finished = () => {
    const description = !wizard.detectBibs
      ? undefined
      : wizard.summary
        ? summaryText(wizard.summary)
        : "Los dorsales se reconocen solos y aparecerán en la galería en unos minutos.";
    return (
      <Space orientation="vertical" size="middle" style={{ width: "100%" }}>
        <Alert
          type="success"
          showIcon
          title={`${wizard.items.length} foto(s) añadidas a "${caption}"`}
          description={description}
        />
        {skipped && <Alert type="info" showIcon title={skipped} />}
      </Space>
    );
  };

  const panel = () => {
    switch (step) {
      case "folder":
        return (
          <FolderPanel
            detectBibs={wizard.detectBibs}
            onDetectBibs={wizard.setDetectBibs}
            onChoose={() => void wizard.chooseFolder()}
          />
        );
      case "convert":
      case "upload":
      case "register":
        return <BatchProgressPanel step={step} folder={wizard.folder} progress={wizard.progress} />;
      case "bib":
        return <BibStep items={wizard.items} bib={wizard.bib} onContinue={() => void wizard.continueToUpload()} />;
      case "recognition":
        return <RecognitionPanel status={wizard.recognition} onLeave={wizard.leaveRecognition} />;
      case "done":
        return finished();
      case "error":
        return <Alert type="error" showIcon title="La subida se interrumpió" description={wizard.failure} />;
    }
  };

  return (
    <>
      <Button icon={<Upload {...iconSize(16)} />} onClick={wizard.openWizard}>
        Subir fotos
      </Button>
      <Modal
        open={wizard.open}
        title={<OneLineText text={`Subir fotos a "${caption}"`} />}
        width={760}
        closable={closable}
        keyboard={closable}
        mask={{ closable: false }}
        footer={
          closable ? (
            <Space>
              {step === "error" && wizard.retryable && (
                <Button type="primary" onClick={() => void wizard.retry()}>
                  Reintentar
                </Button>
              )}
              <Button onClick={close}>Cerrar</Button>
            </Space>
          ) : null
        }
        onCancel={close}
        destroyOnHidden
      >
        <Steps size="small" current={bar.current} status={bar.status} items={STEP_ITEMS} style={{ marginBottom: 16 }} />
        {panel()}
      </Modal>
      {modalHolder}
    </>
  );
}
