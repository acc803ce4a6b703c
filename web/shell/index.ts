// What the features may use of the frame.
export { brandTokens } from "./brandTokens";
export { centsText } from "./centsText";
export { dateText } from "./dateText";
export { PendingScreen } from "./PendingScreen";
