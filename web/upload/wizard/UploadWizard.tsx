import { Alert, Button, Modal, Steps } from "antd";
import { Upload } from "lucide-react";
import { summaryText } from "./recognitionProgress";
import { RecognitionPanel } from "./RecognitionPanel";
import { BatchProgressPanel } from "./BatchProgressPanel";
import { BibStep } from "../bib/BibStep";
import { FolderPanel } from "./FolderPanel";
import { iconSize } from "../iconSize";
import { useUploadWizard, type UploadWizardProps } from "./useUploadWizard";
import { STEP_TITLES, albumCaption, currentStepIndex, isClosable } from "./wizardSteps";

const STEP_ITEMS = STEP_TITLES.map((title) => ({ title }));

/** Fills one album from a local folder: the button and the dialog it opens. */
export function UploadWizard(props: UploadWizardProps) {
  const wizard = useUploadWizard(props);
  const { step } = wizard;
  const caption = albumCaption(props.album.title);
  const closable = isClosable(step);

  const finished = () => {
    const description = !wizard.detectBibs
      ? undefined
      : wizard.summary
        ? summaryText(wizard.summary)
        : "Los dorsales se reconocen solos y aparecerán en la galería en unos minutos.";
    return (
      <Alert
        type="success"
        showIcon
        title={`${wizard.items.length} foto(s) añadidas a "${caption}"`}
        description={description}
      />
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
        return <BatchProgressPanel step={step} folder={wizard.folder} items={wizard.items} />;
      case "bib":
        return <BibStep items={wizard.items} bib={wizard.bib} onContinue={() => void wizard.continueToUpload()} />;
      case "recognition":
        return <RecognitionPanel status={wizard.analysis} onLeave={wizard.leaveRecognition} />;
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
        title={`Subir fotos a "${caption}"`}
        width={760}
        closable={closable}
        keyboard={closable}
        mask={{ closable: false }}
        footer={closable ? <Button onClick={wizard.close}>Cerrar</Button> : null}
        onCancel={wizard.close}
        destroyOnHidden
      >
        <Steps size="small" current={currentStepIndex(step)} items={STEP_ITEMS} style={{ marginBottom: 16 }} />
        {panel()}
      </Modal>
    </>
  );
}
