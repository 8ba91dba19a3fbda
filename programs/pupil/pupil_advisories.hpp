// The advisories of pupil_consult: the impression and advice shown for each conclusion.
#pragma once

#include <string_view>

#include "consult/engine/records.hpp"

// Each text is laid out one screen line per source line, as the advisory window shows it.
namespace pupil_advisory_texts {

// The answer for no dilation at all to 1% Paredrine; horners_i_ii covers a pupil that still
// dilates, and horners describes how to do the test, so a change to how the test is read touches
// all three. Being inline constexpr, the array can sit in a header included by several sources and
// still be one object. Its views point at string literals, which live as long as the program, so
// nothing has to own or free them.
inline constexpr std::string_view horners_iii[] = {
    "     This may be a HORNER'S SYNDROME, III order.",
    "",
    " When the pupil does not dilate to 1% Paredrine, the third-order neuron,",
    " the post-ganglionic sympathetic neuron to the iris, is involved, since",
    " there is no norepinephrine left in its endings for the drug to release.",
    "    The sympathetic supply of the iris runs in three neurons. The",
    " first-order neuron runs from the hypothalamus down to the ciliospinal",
    " center at C7 or C8 to T2. The second-order neuron runs from there up to",
    " the superior cervical ganglion. The third-order neuron runs from the",
    " ganglion to the iris. Failure to dilate to Paredrine places the lesion",
    " in this last neuron, while a pupil that dilates places it in the first-",
    " or second-order neuron.",
    "",
    " Follow-up may include a neurological evaluation and X-rays, although a",
    " third-order lesion may be benign.",
    "    A congenital Horner's syndrome shows heterochromia of the iris on the",
    " affected side.",
};

// The counterpart of horners_iii: a response from poor up to normal belongs here, and only a pupil
// that stays undilated belongs there. The test cannot tell the first neuron from the second, so
// the text names both and asks for a work-up instead of choosing one. The closing empty string is
// an element too and adds a blank row, making 16 rows.
inline constexpr std::string_view horners_i_ii[] = {
    "     With poor dilation this is likely to be HORNERS I or II Order.",
    "",
    " Paredrine normally dilates the pupil. In a third-order lesion the",
    " affected pupil would stay undilated while the normal eye dilates well.",
    " Poor to normal dilation of the affected pupil therefore places the",
    " lesion centrally: in the first-order neuron, between the hypothalamus",
    " and the ciliospinal center at C7 or C8 to T2, or in the second-order",
    " neuron, from there to the superior cervical ganglion.",
    "    Whiplash injuries can cause a first- or second-order Horner's, but a",
    " neurological cause must not be overlooked.",
    "",
    "    A neurological work-up may be in order.",
    "",
    " A congenital Horner's syndrome may show heterochromia of the iris on the",
    " affected side.",
    "",
};

// Shown while the Paredrine result is still unknown. It sends the user away to do the test and
// back through the program, where horners_iii or horners_i_ii reads the result, so its steps must
// stay in line with those two. The first row is 77 columns wide with its four leading spaces,
// which leaves little room for a longer wording on an 80-column screen.
inline constexpr std::string_view horners[] = {
    "    Ptosis and miosis may spell HORNER'S SYNDROME or it may be PHYSIOLOGICAL.",
    "",
    " Perform the 1% Paredrine test: one drop in each eye, on corneas that",
    " have had no tonometry or other drops. Read the response after 40 to 50",
    " minutes, then run this program again with the result to locate the",
    " lesion.",
    "",
    " If both pupils dilate well, this may be a central Horner's syndrome, or",
    " the anisocoria may be physiological.",
    "    A recent onset of ptosis and miosis calls for a neurological referral.",
    " Old photographs of the patient, such as a driver's license photo, show",
    " whether the ptosis and the miosis are long-standing.",
    "    When in doubt about the diagnosis, do not hesitate to refer the",
    " patient.",
    "",
};

// Each disease in the list is an element of its own, indented six spaces to set it off from the
// prose. The comma outside the quotes matters as much as the one inside: without it the compiler
// joins two neighbouring literals into one long row and reports nothing, and the array is one row
// shorter.
inline constexpr std::string_view iritis[] = {
    "      This may be IRITIS.",
    "",
    " Discomfort, a miotic pupil and a red eye point to an anterior",
    " inflammation. Look with the slit lamp for cells and flare in the",
    " anterior chamber; even a single cell is significant. Look also for",
    " posterior synechiae, and examine the fellow eye as well.",
    "    Treatment is a steroid and dilating drops, with follow-up every day.",
    "    Collagen and inflammatory diseases can cause iritis, among them:",
    "      rheumatoid arthritis,",
    "      systemic lupus erythematosus,",
    "      ankylosing spondylitis,",
    "      Reiter's syndrome,",
    "      juvenile rheumatoid arthritis.",
    "    A rheumatology evaluation is advised, especially when the patient has",
    " had earlier episodes, and medical management of the underlying disease",
    " is indicated.",
    "",
};

// The fallback for one small pupil without a clearer sign, so it lists candidates instead of
// naming a conclusion. Four of them have fuller texts here: horners, iritis, adies and ar. Like
// horners, it asks for the Paredrine test before any other drops and for a new run with the
// result. The numbers are typed into the strings, so adding or removing a cause means renumbering
// the rest by hand.
inline constexpr std::string_view subclinic[] = {
    "     A unilateral miotic pupil may be any of the following:",
    "   1. A subtle HORNER'S SYNDROME, with a subtle ptosis.",
    "   2. Physiological.",
    "   3. An early IRITIS.",
    "   4. A drug in one eye only, such as pilocarpine or a pesticide.",
    "   5. A burned-out ADIE'S pupil.",
    "   6. Rebound miosis after a sympathetic drug.",
    "   7. A unilateral ARGYLL-ROBERTSON pupil, which is rare.",
    "",
    " Recheck the anterior chamber for synechiae.",
    " Go over the drug history of the patient again.",
    " Look at old photographs of the patient.",
    "    Do the Paredrine test: one or two drops of 1% Paredrine in each eye,",
    " before tonometry or any other drops. Then run this program again with",
    " the result of the test.",
    "    If you are still unsure of the diagnosis, a neurological consult is",
    " advised.",
    "",
};

// The longest text of the set at 19 rows, so it is the first to check if the window's height
// changes. Like horners_iii, it ends on a text row and not on an empty one. The weak 0.12%
// pilocarpine here is a different test from the 2% in the texts on fixed pupils: reacting to the
// weak strength marks this pupil, while 2% is used there to separate causes.
inline constexpr std::string_view adies[] = {
    "    This may be an ADIES TONIC PUPIL.",
    "",
    " This is a benign condition. It is seen mostly in young women, and at",
    " times it follows an upper respiratory illness.",
    "    The pupil constricts slowly and tonically to light and to near.",
    " After the stimulus it redilates slowly. The slow redilation is",
    " important for the diagnosis.",
    "    The pupil is supersensitive to weak pilocarpine and constricts to",
    " pilocarpine 0.12%.",
    "    After many years the pupil may become small; this is known as a",
    " burned-out Adie's pupil.",
    "    The knee-jerk reflex may also be affected in patients with this",
    " condition.",
    "",
    "    Note that after 20 minutes of reading, the affected pupil may at",
    " first look smaller than the other one.",
    "    It may then redilate while you examine the patient.",
    "    Rarely, the condition is bilateral, with both pupils tonic and",
    " slow to redilate.",
};

// Written for a pupil that is sluggish, while iridoplegia2 covers the same injury in its fixed
// form. The pilocarpine 2% rule given here, easy constriction for a neurological cause and poor
// for a damaged sphincter, returns in uni_drug, uni_neuro and maybe_neuro, and the texts must
// agree on its direction.
inline constexpr std::string_view iridoplegia[] = {
    "   This sluggish pupil may represent an IRIDOPLEGIA.",
    "",
    " After trauma, the damaged sphincter lets the dilator muscle take over.",
    " The pupil may then be dilated, react poorly to light, be fixed, or",
    " be irregular in shape.",
    "    There is always a clear history of trauma to the eye.",
    "    A dilated pupil without blunt trauma calls for other causes to be",
    " looked for.",
    "    Pilocarpine 2% easily constricts a pupil that is dilated for",
    " neurological reasons. A pupil with a damaged sphincter constricts",
    " poorly to it.",
    "",
    "    As in any trauma, check for retinal detachment and tears, cataract,",
    " angle recession and secondary glaucoma.",
    "",
};

// The key differs from that of iridoplegia only by the final 2, so a rule has to spell it in full
// to reach this text. It adds a 45-minute limit for the neurological response to pilocarpine and,
// for a patient with no clear injury, the three conditions to exclude first, which hutch, adies
// and the two third nerve texts treat at more length.
inline constexpr std::string_view iridoplegia2[] = {
    "    This may be a traumatic IRIDOPLEGIA.",
    "",
    " With a clear history of trauma to the globe, the damaged sphincter lets",
    " the dilator overact. The pupil may become fixed to light and near, and",
    " irregular.",
    "    Pilocarpine 2% constricts a damaged or an atropine-dilated pupil",
    " poorly, but it constricts a neurological pupil within 45 minutes. The",
    " degree of the response is a clinical judgment.",
    "    Without a clear history of trauma, rule out:",
    "      a third nerve palsy,",
    "      HUTCHINSON'S pupil from raised cerebral pressure,",
    "      ADIE'S pupil.",
    "    Consider a neurological consult if you are still uncertain.",
    "",
};

// The emergency is stated in the second row and again before the closing advice, so that a reader
// who takes in only part of the window still meets it. Keep it near the top when editing. An
// injury weeks old counts as well, so the text must not be narrowed to recent trauma.
inline constexpr std::string_view hutch[] = {
    "    With a dilated and fixed pupil and head trauma, suspect a ",
    " SUBDURAL HEMATOMA. This is a MEDICAL EMERGENCY.",
    "",
    "    A dilated and fixed pupil after any head injury, even weeks earlier,",
    " suggests a raised intracranial pressure from a venous or an arterial",
    " bleed. Again, this is a MEDICAL EMERGENCY.",
    "    Papilledema may or may not be seen. When the patient is critical,",
    " both eyes are affected.",
    "",
    "    Obtain a neurological consult at once, WITHOUT DELAY.",
    "",
};

// Concerns a blind eye, where both the direct reaction and the one passed to the other eye are
// reduced. mg describes the afferent defect on its own and uses the level of vision to find its
// place. The three signs are rows of one list and are meant to be read together.
inline constexpr std::string_view amaurotic[] = {
    "   A blind eye with no direct and consensual reaction is an ",
    " AMAUROTIC PUPIL. The signs are:",
    "    a reduced direct response in the affected eye,",
    "    a reduced consensual response in the normal eye,",
    "    an afferent, Marcus-Gunn, response in the affected eye.",
    " Suspect optic atrophy, trauma, advanced glaucoma or a major retinal",
    " cause. Without a clear history of trauma a neurological work-up is",
    " indicated, with CT, MRI and VER, and a referral to a",
    " neuro-ophthalmologist.",
    "",
};

// One of two texts that open with the same sentence; the other is iii_n_d. This one puts the
// sudden onset and the aneurysm first and treats diabetes as the exception, since it usually
// spares the pupil. Change the shared facts about diabetes in both places.
inline constexpr std::string_view iii_n_a[] = {
    "     You have described a III NERVE OPHTHALMOPLEGIA.",
    "",
    " A sudden, recent onset is a NEURO-OPHTHALMIC EMERGENCY.",
    "    With a dilated and fixed pupil an aneurysm is possible, and any lesion",
    " in the area of the cavernous sinus must be considered.",
    "    A diabetic third nerve palsy can dilate and fix the pupil, but diabetes",
    " usually spares the pupil.",
    "",
};

// Covers one fixed pupil whose pilocarpine result does not point to a nerve, with uni_neuro for
// the opposite result and uni_drug_unknown for none. Cause 2 runs over two rows, the second
// indented to line up under the words and not under the number, so a new long entry should be
// split the same way.
inline constexpr std::string_view uni_drug[] = {
    "    This could have one of several causes:",
    "   1. A traumatic IRIDOPLEGIA.",
    "   2. A mydriatic drug that reached one eye only, as from a transdermal",
    "      patch against motion sickness.",
    "   3. IRIS ATROPHY.",
    "   4. An atypical cause.",
    "",
    "    Review the history of the patient for drugs, for trauma and for",
    " neurological disease.",
    "    Constriction to 2% pilocarpine suggests a neurological cause; no",
    " reaction or a poor reaction suggests a drug or a damaged sphincter.",
    "    An ADIE'S pupil constricts to any concentration of pilocarpine.",
    "",
};

// Rests on one inference: a pupil blocked by a drug would not constrict, so one that does
// constrict has its block ruled out and leaves the nerve as the likely cause. neuro_dilated draws
// the same conclusion for both eyes.
inline constexpr std::string_view uni_neuro[] = {
    "   This may be a NEUROLOGICAL based mydriatic pupil.",
    "",
    " A dilated and fixed pupil that constricts with pilocarpine has not been",
    " blocked by a parasympatholytic drug, so a neurological mechanism is",
    " likely, and it must be investigated. Consider a subdural hematoma, a",
    " tumor, an aneurysm, or another lesion along the parasympathetic",
    " pathway.",
    "    Treat this as a MEDICAL EMERGENCY unless the cause is clearly",
    " understood.",
    "",
};

// The key of this text is "UniDrug?" with the question mark, which a C++ name cannot hold, hence
// the different name of the array. As the pilocarpine result is not known, the text gives both
// outcomes: constriction leads to the causes in uni_neuro, no constriction to the drugs in
// uni_drug.
inline constexpr std::string_view uni_drug_unknown[] = {
    "    The cause is still UNKNOWN.",
    "",
    " If the pupil constricts to pilocarpine, a neurological basis is likely,",
    " such as a subdural hematoma, a tumor or an aneurysm.",
    "    If it does not constrict, think of contact with a dilating drug, such",
    " as a patch against motion sickness or another drug of the atropine",
    " class.",
    "",
    " Trauma and diabetes are further possibilities.",
    "    Review the history and the findings. If they lead nowhere, obtain a",
    " second opinion.",
    "    Run this program again if the findings or the history change.",
    "",
};

// Sets the two common causes side by side by the state of the pupil: still reacting suggests
// diabetes, dilated and fixed suggests an aneurysm or a tumor. The note that diabetes can fix the
// pupil too keeps the reader from taking that as a firm rule, so it should stay with the
// comparison.
inline constexpr std::string_view iii_n_d[] = {
    "     You have described a III NERVE OPHTHALMOPLEGIA.",
    "",
    " The classic picture of a third nerve palsy is ptosis, a dilated and",
    " fixed pupil, and an eye that is turned out and down.",
    "    There are two common causes:",
    " DIABETES, in which the pupil usually still reacts to light and near,",
    " and an ANEURYSM or a TUMOR, in which the pupil is usually dilated and",
    " fixed.",
    "    Note that diabetes can fix the pupil too.",
    "    Every third nerve palsy is to be treated as an EMERGENCY, either",
    " for the blood sugar or neurologically.",
    "",
};

// The large-pupil counterpart of subclinic, ordered from the harmless explanation to injury and
// then the rest. The last of the further possibilities turns the question round: the larger pupil
// may be the normal one and the smaller one the abnormal, which leads back to the causes in
// subclinic.
inline constexpr std::string_view subclinic_d[] = {
    "     A dilated pupil on one side could have a number of causes. First,",
    " consider a PHYSIOLOGICAL ANISOCORIA, especially when there was no trauma",
    " and the light and near responses are normal. Old baby photographs show",
    " whether it is congenital.",
    "    Next, consider BLUNT TRAUMA, such as racquetball and tennis injuries.",
    " Check the angle with a goniolens for angle recession, and follow the",
    " patient every year for angle-recession glaucoma.",
    "    Further possibilities are:",
    "      IRIS ATROPHY,",
    "      topical vasoconstrictors,",
    "      the larger pupil being the normal one.",
    "    Review your light, near and afferent pupil tests before deciding",
    " on the cause.",
    "",
};

// The level of vision decides between retina and optic nerve. At 5/200 or worse a retinal cause
// remains possible; at 20/200, which is better than 5/200 (equal to 20/800), the text places the
// cause in the nerve. The final note limits the reverse reading: a missing defect does not clear
// the nerve.
inline constexpr std::string_view mg[] = {
    "     You have described an afferent, MARCUS-GUNN, pupil.",
    "",
    " An afferent pupil strongly suggests that the optic nerve is involved.",
    " A retinal cause requires vision of 5/200 or worse, so with better",
    " vision the cause lies in the optic nerve: optic atrophy, an earlier",
    " optic or retrobulbar neuritis, a chiasmal lesion, or a compression",
    " anywhere along its path.",
    "    Tests in the office:",
    "      monocular red-green color vision,",
    "      visual fields,",
    "      examination of the fundus with a fundus lens, and binocular",
    "      indirect ophthalmoscopy.",
    "    Further tests are CT, MRI and possibly VER, with a neurological",
    " consult if no clear diagnosis was made before.",
    "    Note that some optic nerve lesions do not show an afferent pupil",
    " defect.",
    "",
};

// The two treatment rows split at 55 mm Hg with no gap or overlap: 54 falls under the drops, 55
// and above under mannitol. Change both figures together, or some pressures would get two answers
// or none. The emergency applies on either side of the split.
inline constexpr std::string_view nag[] = {
    "    A mid-dilated and fixed pupil is the hallmark of NARROW ANGLE GLAUCOMA.",
    "",
    " With a raised intraocular pressure the diagnosis is complete.",
    "    The pain depends on how fast the pressure rose, and not only on",
    " how high it is.",
    "    At 55 mm Hg or more, drops alone usually do not lower the pressure",
    " enough, and intravenous mannitol is indicated.",
    "    Below 55 mm Hg, pilocarpine and timolol (where it is safe to use) help",
    " to lower the pressure.",
    "    Narrow angle glaucoma is always a MEDICAL EYE EMERGENCY.",
    "    Examine the fellow eye by gonioscopy, since it may be at the same",
    " risk.",
    "",
};

// The shortest text, at 7 rows. What sets these pupils apart is a lost light response with a kept
// near response, so drug and pontine both name them as something to exclude when the near response
// was not clearly seen.
inline constexpr std::string_view ar[] = {
    "      ARGYLL-ROBERTSON pupils are classically light/near dissociation",
    " pupils. They are miotic and do not react to light, because the lesion",
    " lies at the pretectal nuclei, while the near response is normal, because",
    " the near pathway runs downstream of the lesion.",
    "    The patient must ALWAYS be evaluated for SYPHILIS.",
    "    Unilateral Argyll-Robertson pupils are rare.",
    "",
};

// For small pupils fixed to both light and near. Had the near response been missed, the same
// patient would belong under ar, which is why the text asks for that test again. drug_l is a
// separate text, about large pupils, although its key begins with this one.
inline constexpr std::string_view drug[] = {
    "    Bilateral, miotic and fixed to light and near pupils suggest",
    " first a DRUG-INDUCED MIOSIS, as from glaucoma medication or other",
    " parasympathomimetic drugs.",
    "    Second, they suggest a PONTINE LESION.",
    "    Other possibilities are:",
    "      small pupils that do react, but whose movement is hard to see;",
    "      ARGYLL-ROBERTSON pupils, if the near response was missed;",
    "      bilateral IRITIS, which usually gives symptoms.",
    "    Recheck the near response, so that Argyll-Robertson pupils are not",
    " missed.",
    "",
    "    If the tests in the office lead to no diagnosis, a blood work-up",
    " and a neurological consult are advised, to find the cause of the",
    " miosis.",
    "",
};

// Differs from drug in that the pupils still move, only sluggishly. The list is nearly that of
// subclinic_b in another order, so a cause added to one probably belongs in the other.
inline constexpr std::string_view pontine[] = {
    "     Bilateral miosis with sluggish pupils can be caused by several",
    " conditions. The following list should be considered in your work-up",
    " of the patient:",
    "",
    "   1. Physiological pupils.",
    "   2. Age-related miosis.",
    "   3. Drugs, such as pilocarpine or other parasympathomimetic drugs.",
    "   4. A PONTINE lesion.",
    "   5. ARGYLL-ROBERTSON pupils, with light-near dissociation.",
    "   6. Synechiae from an IRITIS.",
    "",
    " Further tests, including a neurological evaluation, are needed to find",
    " the cause.",
    "",
};

// Used for small pupils on both sides with no statement about how they react, which is why it
// offers no leading candidate, unlike drug. Its key is also the beginning of "SubclinicBM", the
// key for large pupils, so the last letter decides which text is shown.
inline constexpr std::string_view subclinic_b[] = {
    "    Bilateral miosis can be caused from several factors which you will",
    " need to consider. The possible causes to rule out in your work-up",
    " are:",
    "",
    "   1. Physiological.",
    "   2. Age-related miosis.",
    "   3. A PONTINE lesion.",
    "   4. Glaucoma medication or other parasympathomimetic drugs.",
    "   5. Old synechiae from an IRITIS.",
    "   6. ARGYLL-ROBERTSON pupils.",
    "",
    " The cause will not be easy to find without further tests and",
    " consults.",
    "",
};

// Comes before the pilocarpine result, much as horners comes before Paredrine: it asks for the 2%
// drops and says how to read them. neuro_dilated then covers constriction and drug_l no response.
// Urgency rises in two steps, with papilledema as the higher one.
inline constexpr std::string_view maybe_neuro[] = {
    "     Bilateral, dilated and fixed pupils in a healthy person may be:",
    "",
    "   1. Dilating drops.",
    "   2. Patches against motion sickness.",
    "   3. A NEUROLOGICAL cause; such patients are usually quite ill.",
    "   4. Severe raised intracranial pressure that damages the",
    "      parasympathetic system.",
    "   5. Bilateral trauma.",
    "",
    " Instill pilocarpine 2%.",
    "    Constriction points to a neurological cause rather than to a drug.",
    "    An ill patient suggests a SUBDURAL HEMATOMA or another cause of",
    " raised intracranial pressure.",
    "    Handle this as a NEUROLOGICAL EMERGENCY.",
    "    With papilledema it is an EXTREME NEUROLOGICAL EMERGENCY.",
    "",
};

// The follow-up to maybe_neuro when the pupils do constrict. It also tells how the other two
// causes would behave, drugs resisting and injured pupils constricting less, because a weak
// response can be hard to place and the history then has to decide.
inline constexpr std::string_view neuro_dilated[] = {
    "    When dilated and fixed pupils constrict to pilocarpine, think of",
    " a NEUROLOGICAL cause, such as a SUBDURAL HEMATOMA.",
    "    Pupils that are dilated by a blocking drug resist pilocarpine and",
    " do not constrict to it.",
    "    Traumatic pupils come with a history of injury to the eyes, and",
    " they may constrict less to pilocarpine.",
    "    Take the history of drugs and injuries again before deciding",
    " between these causes.",
    "",
};

// The follow-up to maybe_neuro when the pupils do not constrict. The conclusion holds only under
// the condition stated in the text, a healthy patient with a recent and sudden onset; outside it,
// or with nothing in the drug history, the neurological causes come back.
inline constexpr std::string_view drug_l[] = {
    "     With a dilated and fixed pupil that does not respond",
    " to pilocarpine, think first of a DRUG cause.",
    "    The drug may be the eye drops of a family member, or a patch",
    " against motion sickness with systemic effects.",
    "    This assumes a healthy patient with a recent and sudden onset.",
    "    If the drug history is normal, a NEUROLOGICAL cause should be",
    " investigated.",
    "    The diagnosis may be hard to make without further tests and a",
    " neurological evaluation.",
    "",
};

// For large pupils that are sluggish and not fixed, the point that separates it from maybe_neuro
// and its two follow-ups. The drug history is placed before the neurological work-up on purpose,
// and the order of the rows carries that advice.
inline constexpr std::string_view midbrain[] = {
    "    Dilated and Sluggish pupils may spell MID-BRAIN as the cause.",
    "",
    " A recent onset calls for a neurological work-up of the mid-brain area.",
    "    Do not overlook drug-induced pupils: eye drops of family members,",
    " patches against motion sickness, or other drugs. Take a very complete",
    " history before the neurological work-up.",
    "    Large physiological pupils and iris atrophy are the last",
    " possibilities to consider.",
    "",
};

// The least specific of the texts on two large pupils: size is the only finding, so it lists
// causes and asks for the light tests and fundus examination again. A clearer reaction would lead
// to midbrain if sluggish or maybe_neuro if fixed.
inline constexpr std::string_view subclinic_bm[] = {
    "   With just dilated pupils as the presenting complaint, the diagnosis",
    " is difficult. Possible causes are:",
    "   1. Physiological.",
    "   2. Drug-induced.",
    "   3. A MID-BRAIN lesion.",
    "   4. IRIS ATROPHY or bilateral trauma.",
    "   5. Another neurological cause.",
    "",
    " Review your light testing and your fundus examination, and consider a",
    " neurological consult.",
    "",
};

}  // namespace pupil_advisory_texts

namespace pupil_tables {

// One advisory per conclusion key of the rules; none of them has a page break.
inline constexpr consult::advisory pupil_advisories[] = {
    {"HornersIII", pupil_advisory_texts::horners_iii},
    {"HornersI_II", pupil_advisory_texts::horners_i_ii},
    {"Horners", pupil_advisory_texts::horners},
    {"Iritis", pupil_advisory_texts::iritis},
    {"Subclinic", pupil_advisory_texts::subclinic},
    {"Adies", pupil_advisory_texts::adies},
    {"Iridoplegia", pupil_advisory_texts::iridoplegia},
    {"Iridoplegia2", pupil_advisory_texts::iridoplegia2},
    {"Hutch", pupil_advisory_texts::hutch},
    {"Amaurotic", pupil_advisory_texts::amaurotic},
    {"III_N_A", pupil_advisory_texts::iii_n_a},
    {"UniDrug", pupil_advisory_texts::uni_drug},
    {"UniNeuro", pupil_advisory_texts::uni_neuro},
    {"UniDrug?", pupil_advisory_texts::uni_drug_unknown},
    {"III_N_D", pupil_advisory_texts::iii_n_d},
    {"SubclinicD", pupil_advisory_texts::subclinic_d},
    {"MG", pupil_advisory_texts::mg},
    {"NAG", pupil_advisory_texts::nag},
    {"AR", pupil_advisory_texts::ar},
    {"Drug", pupil_advisory_texts::drug},
    {"Pontine", pupil_advisory_texts::pontine},
    {"SubclinicB", pupil_advisory_texts::subclinic_b},
    {"MaybeNeuro", pupil_advisory_texts::maybe_neuro},
    {"NeuroDilated", pupil_advisory_texts::neuro_dilated},
    {"DrugL", pupil_advisory_texts::drug_l},
    {"Midbrain", pupil_advisory_texts::midbrain},
    {"SubclinicBM", pupil_advisory_texts::subclinic_bm},
};

}  // namespace pupil_tables

using pupil_tables::pupil_advisories;
