// What the features may use of the frame.
export { brandTokens } from "./brandTokens";
export { amountText } from "./amountText";
export { centsText } from "./centsText";
export { dateText } from "./dateText";
export { EmailText } from "./EmailText";
export { OneLineText } from "./OneLineText";
