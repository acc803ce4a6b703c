import { message } from "antd";
import { useRef, useState } from "react";
import { errorText, type Album } from "../../api";
import {
  cleanupConversions,
  convertToWebp,
  generateThumbnail,
  listLocalPhotos,
  pickFolder,
  readLocalFile,
  rejectionText,
  uploadToBunny,
  type FileEntry,
} from "../../host";
import { registerPhotos, saveBibConfig } from "../api";
import { useBibConfiguration } from "../bib/useBibConfiguration";
import { getSettings } from "../storageSettings";
import type { ItemStatus, RecognitionStatus, UploadBatch, WizardItem, WizardStep } from "../types";
import { useBatchGeneration } from "./batchGeneration";
import { convertStage, registerStage, uploadStage, type BatchPorts, type BatchWatch } from "./batchRunner";
import { conversionConcurrency } from "./conversionScheduler";
import { logCleanupFailure } from "./conversionFolder";
import { duplicateNameRefusal, galleryNameRefusal, uploadablePhotos } from "./folderPhotos";
import { recognitionSummary, type RecognitionSummary } from "./recognitionProgress";
import { useRecognitionPolling } from "./useRecognitionPolling";

/** The batch's ways out of the page: the host's commands and the back end's calls. */
const ports: BatchPorts = {
  host: { convertToWebp, generateThumbnail, uploadToBunny, readLocalFile, cleanupConversions },
  settings: getSettings,
  register: registerPhotos,
  concurrency: conversionConcurrency(navigator.hardwareConcurrency),
};

export interface UploadWizardProps {
  eventId: string;
  eventFolder: string;
  album: Album;
  onUploaded: () => void;
}

/** The wizard's state and the batch it runs: folder, conversion, bib step, upload, registration. */
export function useUploadWizard({ eventId, eventFolder, album, onUploaded }: UploadWizardProps) {
  const [open, setOpen] = useState(false);
  const [step, setStep] = useState<WizardStep>("folder");
  const [folder, setFolder] = useState<string | null>(null);
  const [items, setItems] = useState<WizardItem[]>([]);
  const [failure, setFailure] = useState<string | null>(null);
  const [detectBibs, setDetectBibs] = useState(true);
  const [analysis, setRecognition] = useState<RecognitionStatus | null>(null);
  const [summary, setSummary] = useState<RecognitionSummary | null>(null);
  const batch = useRef<UploadBatch | null>(null);
  const busy = useRef<{ choosing: number; continuing: number }>({ choosing: -1, continuing: -1 });
  // Whether the dialog is up, at once: a second press (a double click, Enter held) may come before it is drawn.
  const shown = useRef(false);
  const generation = useBatchGeneration();
  const bib = useBibConfiguration();

  const setStatus = (index: number, status: ItemStatus) =>
    setItems((list) => list.map((item, i) => (i === index ? { ...item, status } : item)));

  const fail = (text: string) => {
    setFailure(text);
    setStep("error");
  };

  useRecognitionPolling(open && step === "recognition", eventId, (status) => {
    setRecognition(status);
    if (status.complete) {
      setSummary(recognitionSummary(status));
      setStep("done");
    }
  });

  const openWizard = () => {
    if (shown.current) return;
    shown.current = true;
    const opening = generation.begin();
    setStep("folder");
    setFolder(null);
    setItems([]);
    setFailure(null);
    setRecognition(null);
    setSummary(null);
    batch.current = null;
    bib.reset();
    setOpen(true);
    void bib.loadStored(eventId, () => generation.current() === opening);
  };

  const close = () => {
    shown.current = false;
    const leftBatch = batch.current;
    if (step === "bib" && leftBatch) void cleanupConversions(leftBatch.folder).catch(logCleanupFailure);
    generation.begin();
    setOpen(false);
  };

  const album_ = { eventId, eventFolder, title: album.title, folder: album.folder };

  /** The batch's watch for one opening: item statuses, and whether that opening is still the wizard's. */
  const watchFor = (live: () => boolean): BatchWatch => ({
    status: (index, status) => {
      if (live()) setStatus(index, status);
    },
    abandoned: () => !live(),
  });

  async function uploadAndRegister(live: () => boolean, converted: UploadBatch, detect: boolean) {
    setStep("upload");
    const uploaded = await uploadStage(ports, converted, album_, watchFor(live));
    if (uploaded.outcome === "abandoned") return;
    if (uploaded.outcome === "failed") return fail(uploaded.failure);
    setStep("register");
    const registered = await registerStage(ports, converted, album_, detect, watchFor(live));
    if (registered.outcome === "abandoned") return;
    if (registered.outcome === "failed") return fail(registered.failure);
    setStep(detect ? "recognition" : "done");
    onUploaded();
  }

  const chooseFolder = async () => {
    if (!eventId || !eventFolder) {
      void message.error("No se pudo leer la carpeta del evento en el servidor. Recarga la pantalla.");
      return;
    }
    const opening = generation.current();
    // A second press while the picker or the listing runs would start a second batch.
    if (busy.current.choosing === opening) return;
    busy.current.choosing = opening;
    const live = () => generation.current() === opening;
    let picked: string | null;
    let listing: FileEntry[];
    let photos: WizardItem[];
    try {
      try {
        picked = await pickFolder();
      } catch (rejection) {
        if (live()) void message.error(`No se pudo abrir el selector de carpetas: ${rejectionText(rejection)}`);
        return;
      }
      if (!live() || picked === null) return;
      try {
        listing = await listLocalPhotos(picked);
        photos = uploadablePhotos(listing).map((p) => ({ ...p, status: "pending" }));
      } catch (rejection) {
        if (live()) fail(`No se pudo leer la carpeta: ${rejectionText(rejection)}`);
        return;
      }
    } finally {
      if (busy.current.choosing === opening) busy.current.choosing = -1;
    }
    if (!live()) return;
    if (photos.length === 0) {
      void message.info("La carpeta no contiene fotos (jpg, png o webp).");
      return;
    }
    setFolder(picked);
    setItems(photos);
    const refusal = galleryNameRefusal(photos) ?? duplicateNameRefusal(photos);
    if (refusal) return fail(refusal);
    setStep("convert");
    const converted = await convertStage(ports, picked, listing, photos, watchFor(live));
    if (converted.outcome === "abandoned") return;
    if (converted.outcome === "failed") return fail(converted.failure);
    batch.current = converted.value;
    if (detectBibs) setStep("bib");
    else await uploadAndRegister(live, converted.value, false);
  };

  const continueToUpload = async () => {
    const opening = generation.current();
    const converted = batch.current;
    if (!converted || busy.current.continuing === opening) return;
    busy.current.continuing = opening;
    const live = () => generation.current() === opening;
    const config = await bib.configToSave(eventId, live);
    if (!live()) return;
    if (config) {
      try {
        await saveBibConfig(eventId, config);
      } catch (error) {
        if (live())
          void message.warning(errorText(error, "No se pudo guardar la configuración de dorsales del evento"), 6);
      }
    }
    // Closed while saving: the batch is given up, nothing is uploaded.
    if (!live()) return;
    await uploadAndRegister(live, converted, true);
  };

  return {
    open,
    step,
    folder,
    items,
    failure,
    analysis,
    summary,
    detectBibs,
    setDetectBibs,
    bib,
    openWizard,
    close,
    leaveRecognition: () => setStep("done"),
    chooseFolder,
    continueToUpload,
  };
}
