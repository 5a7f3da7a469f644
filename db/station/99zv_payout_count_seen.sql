/* A payout the attendant settled is not done with while its device may
   still pay for it unseen: the settled record (SETTLED 1) keeps the device
   from any new payout until the device has answered with its own count
   again, so that nothing it still pays for the old payout is counted
   against a new one. What it then shows beyond the coins known (LATE_BASE:
   the device's count up to which they are known) is counted in LATE and on
   the technician's meter, and the record turns SETTLED 2: the device takes
   new payouts again, and its next payout's hold replaces the record. The
   engine holds each payout through DEVICE_PAYOUT_HOLD_NEXT. */

ALTER TABLE DEVICE_PAYOUTS ADD LATE_BASE INTEGER DEFAULT 0 NOT NULL;

SET TERM ^ ;

/* The hold of a device's next payout (as DEVICE_PAYOUT_HOLD, which it
   calls in the same transaction): refused (-2) while a settled record
   still waits for the device's count, as while one is open. */
CREATE PROCEDURE DEVICE_PAYOUT_HOLD_NEXT (
  P_CLIENT_IP VARCHAR(64),
  P_DEVICE    INTEGER,
  P_GIVEN     INTEGER,
  P_CREDITS   BIGINT)
RETURNS (
  RESULT INTEGER)
AS
BEGIN
  IF (EXISTS(SELECT 1 FROM DEVICE_PAYOUTS WHERE CLIENT_IP = :P_CLIENT_IP AND DEVICE = :P_DEVICE
             AND SETTLED = 1)) THEN
    RESULT = -2;
  ELSE
    SELECT RESULT FROM DEVICE_PAYOUT_HOLD(:P_CLIENT_IP, :P_DEVICE, :P_GIVEN, :P_CREDITS) INTO :RESULT;
  SUSPEND;
END^

/* What a device paid after the attendant settled its payout: P_LATE more
   coins or bills counted, P_SHOWN its count now known; P_SEEN 1: the
   device has answered with its count, the record no longer holds it.
   RESULT 0; -1 no settled record. The caller counts the meter in the same
   transaction. */
CREATE PROCEDURE DEVICE_PAYOUT_LATE (
  P_CLIENT_IP VARCHAR(64),
  P_DEVICE    INTEGER,
  P_LATE      INTEGER,
  P_SHOWN     INTEGER,
  P_SEEN      SMALLINT)
RETURNS (
  RESULT INTEGER)
AS
BEGIN
  IF (P_LATE IS NULL OR P_LATE < 0 OR P_SHOWN IS NULL OR P_SHOWN < 0) THEN
  BEGIN
    RESULT = -1;
    SUSPEND;
    EXIT;
  END
  UPDATE DEVICE_PAYOUTS SET LATE = LATE + :P_LATE, LATE_BASE = MAXVALUE(LATE_BASE, :P_SHOWN),
                            SETTLED = IIF(:P_SEEN = 1, 2, SETTLED)
    WHERE CLIENT_IP = :P_CLIENT_IP AND DEVICE = :P_DEVICE AND SETTLED >= 1;
  RESULT = IIF(ROW_COUNT = 1, 0, -1);
  SUSPEND;
END^

SET TERM ; ^
